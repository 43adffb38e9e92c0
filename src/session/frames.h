// The byte forms of records between devices, and the buffer that gathers received bytes.
//
// After a direct connection's handshake every record travels as a frame: a 4-byte header (byte 0 is
// the version 1; byte 1 holds bits 16 to 23 of the body length, of which a reader uses only the low
// four; bytes 2 and 3 hold bits 0 to 15, low byte first) and the record's UTF-8 JSON, at most 65535
// bytes. The handshake records go bare: their JSON alone, told apart by a first byte "{".
//
// `ReceiveBuffer` is a fixed ring: it never grows and never moves its bytes. `FrameReader` owns one
// and takes whole records out of it; it answers a record, "need more" or an error, never guessing. A
// bare record's end is found by one pass over its bytes that resumes where the last call stopped, so
// bytes trickling in one at a time cost linear time. A reader made with the default capacity holds
// the largest frame the format allows, so every legal frame can be taken.
#pragma once

#include "base/record.h"
#include "flow/messages.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

namespace frames {
constexpr std::uint8_t CurrentProtocolVersion = 1;
constexpr std::size_t HeaderSize = 4;
constexpr std::size_t MaxPacketSize = 65535;                     // the longest body a reader accepts
constexpr std::size_t MaxFrameSize = HeaderSize + MaxPacketSize; // header included
constexpr std::uint8_t BareMarker = '{';
} // namespace frames

// How a record is packed: framed (1 or 255, both write version 1 in byte 0) or bare.
enum class FrameProtocol : std::uint8_t { V1 = 1, Bare = 123, Framed = 255 };

// The envelope of every record on a direct connection after its handshake. An empty `Payload` makes
// it a keep-alive, which the transports drop on receipt.
struct NetMessage {
    MessageId Id = MessageId::Unspecified;
    std::uint32_t Serial = 0; // chosen by the sender, read by nobody
    int ToAddress = 0;        // -1 from the direct bridge, 0 from the lobbies; read by nobody
    std::string Payload;      // the payload record's JSON

    NetMessage() = default;
    NetMessage(MessageId id, std::uint32_t serial, int toAddress, std::string payload)
        : Id(id), Serial(serial), ToAddress(toAddress), Payload(std::move(payload)) {}

    static NetMessage KeepAlive() { return NetMessage(MessageId::Unspecified, 0, 0, ""); }
    bool IsKeepAlive() const { return Payload.empty(); }
    bool operator==(const NetMessage&) const = default;
};
BOOST_DESCRIBE_STRUCT(NetMessage, (), (Id, Serial, ToAddress, Payload))

// A ring of bytes of fixed capacity.
class ReceiveBuffer {
public:
    explicit ReceiveBuffer(std::size_t capacity);

    std::size_t Capacity() const { return _buffer.size(); }
    std::size_t Length() const { return _length; }
    std::size_t Free() const { return _buffer.size() - _length; }

    // Appends all of `bytes`, or nothing and false when they do not fit.
    bool Write(std::span<const std::uint8_t> bytes);
    // A copy of the first min(count, Length) bytes; consumes nothing.
    std::vector<std::uint8_t> Peek(std::size_t count) const;
    // Copies the first min(Length, out.size()) bytes to `out`; returns how many.
    std::size_t Peek(std::span<std::uint8_t> out) const;
    // The byte at `index` counted from the oldest unconsumed one (index < Length).
    std::uint8_t At(std::size_t index) const { return _buffer[(_readPosition + index) % _buffer.size()]; }
    void Skip(std::size_t count);
    std::vector<std::uint8_t> Read(std::size_t count);

private:
    std::vector<std::uint8_t> _buffer;
    std::size_t _length = 0;
    std::size_t _readPosition = 0;
    std::size_t _writePosition = 0;
};

enum class ReadStatus { Record, NeedMore, Error };

// One record's text taken out of a reader, or why none was.
struct IncomingText {
    ReadStatus Status = ReadStatus::NeedMore;
    std::string Text;  // the record's JSON, when Status is Record
    std::string Error; // when Status is Error
};

template <class T>
struct IncomingMessage {
    ReadStatus Status = ReadStatus::NeedMore;
    T Record{};
    std::string Error;
};

// Gathers one connection's received bytes and takes whole records out of them.
class FrameReader {
public:
    explicit FrameReader(std::size_t capacity = frames::MaxFrameSize);

    const ReceiveBuffer& Buffer() const { return _buffer; }
    std::size_t Free() const { return _buffer.Free(); }
    // Appends received bytes; false (and nothing appended) when they do not fit.
    bool Append(std::span<const std::uint8_t> bytes) { return _buffer.Write(bytes); }

    // The next whole record's text. Errors: a first byte that is neither 1 nor "{" ("Invalid protocol
    // version N"), a frame longer than the format allows ("Invalid packet size N") or than this
    // reader can ever hold, an empty frame, a bare record that is not one JSON object or that cannot
    // fit. The header errors consume nothing; a bad body has been consumed.
    IncomingText NextText();

    // The next whole record read as T; a text that does not read as T is an error.
    template <class T>
    IncomingMessage<T> Next() {
        IncomingText text = NextText();
        IncomingMessage<T> result;
        result.Status = text.Status;
        result.Error = std::move(text.Error);
        if (text.Status != ReadStatus::Record)
            return result;
        ReadErrors errors = FromJson(text.Text, result.Record);
        if (!errors.Empty()) {
            result.Status = ReadStatus::Error;
            result.Error = "Unreadable record: " + errors.Text();
        }
        return result;
    }

private:
    IncomingText NextBare();

    ReceiveBuffer _buffer;
    // Where the scan of a bare record stopped: bytes looked at, nesting depth, inside a string, after
    // a backslash. Reset whenever a record is taken.
    std::size_t _bareScanned = 0;
    std::size_t _bareDepth = 0;
    bool _bareInString = false;
    bool _bareEscaped = false;
};

// The bytes of a JSON text in the given form; none for a framed body longer than the format allows
// (a reader would refuse it and drop the connection).
std::optional<std::vector<std::uint8_t>> PackText(std::string_view json, FrameProtocol protocol);

template <class T>
std::optional<std::vector<std::uint8_t>> PackMessage(const T& record, FrameProtocol protocol) {
    return PackText(ToJson(record), protocol);
}

} // namespace zelk
