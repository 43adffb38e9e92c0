/*
 * Stores received bytes in a ring and cuts whole records out of it, and packs outgoing text in the
 * same two forms. The reader picks the form from the first unread byte and checks a header before
 * it waits for the body, so a length it can never satisfy is an error and not an endless wait. A
 * partly received record stays in the ring between calls, and the scan state of a bare one stays
 * with the reader.
 */
#include "session/frames.h"

#include <algorithm>
#include <cstring>

namespace zelk {

// At least one byte, because positions are taken modulo the size and a zero size would divide by
// zero.
ReceiveBuffer::ReceiveBuffer(std::size_t capacity) : _buffer(std::max<std::size_t>(capacity, 1)) {}

bool ReceiveBuffer::Write(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > Free())
        return false;
    if (bytes.empty())
        return true;
    // The copy splits at the end of the storage: with capacity 8, write position 6 and 5 bytes, 2
    // go to the end, 3 to the start, and the position becomes 11 % 8 = 3.
    std::size_t first = std::min(bytes.size(), _buffer.size() - _writePosition);
    std::memcpy(_buffer.data() + _writePosition, bytes.data(), first);
    std::memcpy(_buffer.data(), bytes.data() + first, bytes.size() - first);
    _writePosition = (_writePosition + bytes.size()) % _buffer.size();
    _length += bytes.size();
    return true;
}

std::size_t ReceiveBuffer::Peek(std::span<std::uint8_t> out) const {
    std::size_t count = std::min(out.size(), _length);
    if (count == 0)
        return 0;
    std::size_t first = std::min(count, _buffer.size() - _readPosition);
    std::memcpy(out.data(), _buffer.data() + _readPosition, first);
    std::memcpy(out.data() + first, _buffer.data(), count - first);
    return count;
}

std::vector<std::uint8_t> ReceiveBuffer::Peek(std::size_t count) const {
    std::vector<std::uint8_t> out(std::min(count, _length));
    Peek(std::span<std::uint8_t>(out));
    return out;
}

void ReceiveBuffer::Skip(std::size_t count) {
    // `_length` is unsigned and would wrap round to a huge value without this limit.
    count = std::min(count, _length);
    _readPosition = (_readPosition + count) % _buffer.size();
    _length -= count;
}

std::vector<std::uint8_t> ReceiveBuffer::Read(std::size_t count) {
    std::vector<std::uint8_t> out = Peek(count);
    Skip(out.size());
    return out;
}

FrameReader::FrameReader(std::size_t capacity) : _buffer(capacity) {}

namespace {

IncomingText Failure(std::string error) {
    IncomingText result;
    result.Status = ReadStatus::Error;
    result.Error = std::move(error);
    return result;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

IncomingText FrameReader::NextText() {
    if (_buffer.Length() == 0)
        return {};
    std::uint8_t version = _buffer.At(0);
    if (version == frames::BareMarker)
        return NextBare();
    if (version != frames::CurrentProtocolVersion)
        return Failure("Invalid protocol version " + std::to_string(version));
    if (_buffer.Length() < frames::HeaderSize)
        return {};
    // Bytes 1 to 3 of 0x00, 0x2C, 0x01 give 0x012C, a body of 300 bytes.
    std::size_t length = (static_cast<std::size_t>(_buffer.At(1) & 0x0F) << 16) |
                         static_cast<std::size_t>(_buffer.At(2)) |
                         (static_cast<std::size_t>(_buffer.At(3)) << 8);
    if (length > frames::MaxPacketSize)
        return Failure("Invalid packet size " + std::to_string(length));
    if (frames::HeaderSize + length > _buffer.Capacity())
        return Failure("Frame of " + std::to_string(length) + " bytes exceeds the receive buffer");
    if (_buffer.Length() < frames::HeaderSize + length)
        return {};
    // From here the header is consumed, so an empty frame is reported once and the next call
    // starts at the bytes after it.
    _buffer.Skip(frames::HeaderSize);
    if (length == 0)
        return Failure("Empty frame");
    IncomingText result;
    result.Status = ReadStatus::Record;
    result.Text = AsText(_buffer.Read(length));
    return result;
}

IncomingText FrameReader::NextBare() {
    // Only an object can stand bare, and the first byte is its "{".
    if (_bareScanned == 0) {
        _bareScanned = 1;
        _bareDepth = 1;
        _bareInString = false;
        _bareEscaped = false;
    }
    std::size_t end = 0;
    for (std::size_t i = _bareScanned; i < _buffer.Length() && end == 0; ++i) {
        char c = static_cast<char>(_buffer.At(i));
        // In {"a":"}"} the brace at index 6 lies in a string and is passed over; the one at index
        // 8 brings the depth to 0, so `end` is 9.
        if (_bareInString) {
            if (_bareEscaped)
                _bareEscaped = false;
            else if (c == '\\')
                _bareEscaped = true;
            else if (c == '"')
                _bareInString = false;
        } else if (c == '"') {
            _bareInString = true;
        } else if (c == '{' || c == '[') {
            ++_bareDepth;
        } else if (c == '}' || c == ']') {
            if (--_bareDepth == 0)
                end = i + 1;
        }
        _bareScanned = i + 1;
    }
    if (end == 0) {
        if (_buffer.Free() == 0)
            return Failure("Bare record longer than the receive buffer");
        return {};
    }
    _bareScanned = 0;
    IncomingText result;
    result.Status = ReadStatus::Record;
    result.Text = AsText(_buffer.Read(end));
    return result;
}

std::optional<std::vector<std::uint8_t>> PackText(std::string_view json, FrameProtocol protocol) {
    if (protocol == FrameProtocol::Bare)
        return std::vector<std::uint8_t>(json.begin(), json.end());
    if (json.size() > frames::MaxPacketSize)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(frames::HeaderSize + json.size());
    bytes[0] = frames::CurrentProtocolVersion;
    // Zero for each length that passes the check above, since 65535 fits in 16 bits.
    bytes[1] = static_cast<std::uint8_t>(json.size() >> 16);
    bytes[2] = static_cast<std::uint8_t>(json.size() & 0xFF);
    bytes[3] = static_cast<std::uint8_t>((json.size() >> 8) & 0xFF);
    std::memcpy(bytes.data() + frames::HeaderSize, json.data(), json.size());
    return bytes;
}

} // namespace zelk
