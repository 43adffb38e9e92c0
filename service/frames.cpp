/*
 * Turns envelopes into framed JSON and back. PackFrame writes one frame; FrameReader takes bytes
 * in pieces of any size, returns the envelopes completed so far and keeps the rest for its next
 * call.
 */
#include "frames.h"

#include <nlohmann/json.hpp>

namespace zelk {

std::string Envelope::ToJson() const {
    // ordered_json keeps the order I, C, P, where the plain type would sort by name. dump throws
    // on text that is not valid UTF-8.
    nlohmann::ordered_json json;
    json["I"] = I;
    json["C"] = C;
    json["P"] = P;
    return json.dump();
}

std::optional<Envelope> Envelope::FromJson(const std::string& text) {
    // The false makes bad JSON come back as a discarded value instead of an exception.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    Envelope envelope;
    for (auto [key, field] : {std::pair{"I", &envelope.I}, {"C", &envelope.C}, {"P", &envelope.P}}) {
        auto found = json.find(key);
        if (found == json.end() || found->is_null())
            continue;
        if (!found->is_string())
            return std::nullopt;
        *field = found->get<std::string>();
    }
    return envelope;
}

QByteArray PackFrame(const Envelope& envelope) {
    const std::string body = envelope.ToJson();
    const auto length = static_cast<quint32>(body.size());
    QByteArray frame;
    frame.reserve(static_cast<qsizetype>(body.size()) + 4);
    frame.append(char(1));
    // The length bytes go high, low, middle: a body of 291 bytes (0x123) gets the header 01 00 23
    // 01.
    frame.append(static_cast<char>((length >> 16) & 0xFF));
    frame.append(static_cast<char>(length & 0xFF));
    frame.append(static_cast<char>((length >> 8) & 0xFF));
    frame.append(body.data(), static_cast<qsizetype>(body.size()));
    return frame;
}

std::vector<Envelope> FrameReader::Add(const QByteArray& bytes) {
    std::vector<Envelope> envelopes;
    if (_failed)
        return envelopes;
    _pending.append(bytes);
    qsizetype offset = 0;
    while (_pending.size() - offset >= 4) {
        const auto* header = reinterpret_cast<const unsigned char*>(_pending.constData() + offset);
        if (header[0] != 1) {
            _failed = true;
            _failure = "Invalid protocol version " + std::to_string(header[0]);
            break;
        }
        // Twenty bits reach 1048575, so the limit check still matters: 01 01 00 00 announces 65536
        // and fails.
        const int length = header[2] | (header[3] << 8) | ((header[1] & 0x0F) << 16);
        if (length > MaxFrameBody) {
            _failed = true;
            _failure = "Invalid packet size " + std::to_string(length);
            break;
        }
        // The body has not fully arrived; offset stays on its header, so the next call reads it
        // again.
        if (_pending.size() - offset - 4 < length)
            break;
        std::string body(_pending.constData() + offset + 4, static_cast<std::size_t>(length));
        offset += 4 + length;
        std::optional<Envelope> envelope = Envelope::FromJson(body);
        if (!envelope) {
            _failed = true;
            _failure = "A frame is not an envelope";
            break;
        }
        envelopes.push_back(std::move(*envelope));
    }
    // Consumed bytes are removed once, after the loop. Envelopes cut before a failure are still
    // returned.
    if (_failed)
        _pending.clear();
    else
        _pending.remove(0, offset);
    return envelopes;
}

} // namespace zelk
