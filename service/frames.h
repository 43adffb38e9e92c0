// The relay's byte forms: envelopes inside peer frames.
//
// A frame is a 4-byte header (byte 0 = 1, the low 4 bits of byte 1 = bits 16 to 19 of the body
// length, bytes 2 and 3 = its low 16 bits, little-endian) and the body, the UTF-8 JSON of one
// envelope {"I": name, "C": client id, "P": content}. WebSocket message boundaries mean nothing:
// a `FrameReader` gathers the bytes of every message and cuts frames by their headers, so a frame
// may span messages and one message may hold several.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace zelk {

struct Envelope {
    std::string I;
    std::string C;
    std::string P;

    bool operator==(const Envelope&) const = default;

    std::string ToJson() const;
    // None when the text is not an object whose three members, where present, are strings.
    static std::optional<Envelope> FromJson(const std::string& text);
};

// The largest body a frame can announce that we accept.
inline constexpr int MaxFrameBody = 65535;

QByteArray PackFrame(const Envelope& envelope);

class FrameReader {
public:
    // Appends received bytes and cuts every complete frame out. Once a frame is broken (a wrong
    // first byte, a length over the limit, a body that is not an envelope) the stream has lost its
    // place: `Failed` is set for good and nothing more is read.
    std::vector<Envelope> Add(const QByteArray& bytes);
    bool Failed() const { return _failed; }
    const std::string& Failure() const { return _failure; }

private:
    QByteArray _pending;
    bool _failed = false;
    std::string _failure;
};

} // namespace zelk
