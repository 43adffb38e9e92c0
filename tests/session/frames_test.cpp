/*
 * Checks how JSON text is packed into bytes and read back from a stream that may arrive in pieces.
 * PackText and PackMessage produce a four-byte header plus body, or the bare text; FrameReader
 * collects appended bytes in a ReceiveBuffer. NextText yields the raw text of one record and Next
 * also parses it into a type. Both answer with a record, a request for more bytes or an error, and
 * the tests pin down which of these consume input.
 */
#include "session/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// b0 is the version. The body length is b2 + 256 * b3 + 65536 * the low four bits of b1, so
// Header(1, 0, 0x2C, 0x01) announces 44 + 256 = 300 bytes.
std::vector<std::uint8_t> Header(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return {b0, b1, b2, b3};
}

// A failed ASSERT_TRUE leaves only this helper, so the calling test reports the failure but runs
// on.
void Append(FrameReader& reader, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(reader.Append(bytes));
}

struct Named {
    std::string a;
    // Keeps its default when the JSON has no "c"; a record without it still parses.
    int c = 0;
};
// Lists the members for reflection, so a field added to the struct has to be added here too. It
// must stay in the struct's namespace.
BOOST_DESCRIBE_STRUCT(Named, (), (a, c))

TEST(ReceiveBuffer, WrapsAroundAndRefusesToOverfill) {
    ReceiveBuffer ring(16);
    std::vector<std::uint8_t> twelve(12, 7);
    ASSERT_TRUE(ring.Write(twelve));
    ring.Skip(12);
    std::vector<std::uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(ring.Write(ten)); // 4 bytes at the end of the ring, 6 at its start
    EXPECT_EQ(ring.Length(), 10u);
    // Peek caps the count at the 10 bytes present, joins both parts of the ring and consumes
    // nothing.
    EXPECT_EQ(ring.Peek(100), ten);
    // Indexes count from the read position: 12 + 5 wraps to slot 1 of 16.
    EXPECT_EQ(ring.At(5), 5);
    EXPECT_EQ(ring.Read(3), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(ring.Length(), 7u);

    ReceiveBuffer small(8);
    ASSERT_TRUE(small.Write(std::vector<std::uint8_t>{1, 2, 3, 4}));
    // 4 + 5 bytes exceed 8, and the write is refused whole; not even the part that would fit is
    // stored.
    EXPECT_FALSE(small.Write(std::vector<std::uint8_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(small.Peek(8), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(small.Peek(0).empty());
    // Skipping more than is stored just empties the buffer.
    small.Skip(100);
    EXPECT_EQ(small.Length(), 0u);
}

TEST(Frames, PacksTheHeaderLowByteFirst) {
    std::string json(300, 'x');
    auto bytes = PackText(json, FrameProtocol::Framed);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 304u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 4), Header(1, 0, 0x2C, 0x01));
    EXPECT_EQ((*PackText(json, FrameProtocol::V1))[0], 1); // version 1 whichever framed protocol
    EXPECT_EQ(*PackText("{}", FrameProtocol::Bare), Bytes("{}"));
    // The limit applies to the body without its header, and one byte over gives an empty result.
    EXPECT_FALSE(PackText(std::string(frames::MaxPacketSize + 1, 'x'), FrameProtocol::Framed));
}

TEST(Frames, RoundTripsNetMessagesAndDropsNothingBetweenThem) {
    NetMessage first(MessageId::PlayHandCard, 7, -1, R"({"x":1})");
    NetMessage second = NetMessage::KeepAlive();
    auto one = *PackMessage(first, FrameProtocol::Framed);
    auto two = *PackMessage(second, FrameProtocol::Framed);
    std::vector<std::uint8_t> both = one;
    both.insert(both.end(), two.begin(), two.end());

    FrameReader reader;
    Append(reader, both);
    auto a = reader.Next<NetMessage>();
    ASSERT_EQ(a.Status, ReadStatus::Record);
    EXPECT_EQ(a.Record, first);
    auto b = reader.Next<NetMessage>();
    ASSERT_EQ(b.Status, ReadStatus::Record);
    EXPECT_TRUE(b.Record.IsKeepAlive());
    EXPECT_EQ(reader.Next<NetMessage>().Status, ReadStatus::NeedMore);
}

TEST(Frames, WaitsForAFrameThatArrivesInPieces) {
    auto frame = *PackText(R"({"a":"b","c":2})", FrameProtocol::Framed);
    FrameReader reader;
    Append(reader, {frame.begin(), frame.begin() + 2});
    EXPECT_EQ(reader.NextText().Status, ReadStatus::NeedMore);
    Append(reader, {frame.begin() + 2, frame.begin() + 4});
    EXPECT_EQ(reader.NextText().Status, ReadStatus::NeedMore);
    // Now the header and 5 of the 15 body bytes are present, 9 in all, so the length is known but
    // the record is incomplete.
    Append(reader, {frame.begin() + 4, frame.begin() + 9});
    EXPECT_EQ(reader.NextText().Status, ReadStatus::NeedMore);
    EXPECT_EQ(reader.Buffer().Length(), 9u); // nothing consumed while waiting
    Append(reader, {frame.begin() + 9, frame.end()});
    auto named = reader.Next<Named>();
    ASSERT_EQ(named.Status, ReadStatus::Record);
    EXPECT_EQ(named.Record.a, "b");
    EXPECT_EQ(named.Record.c, 2);
}

TEST(Frames, ReadsTheFullLengthAndIgnoresTheHighNibble) {
    FrameReader reader;
    // If the high four bits of 0x10 counted, the length would be 1048581 instead of 5 and the
    // reader would refuse it.
    std::vector<std::uint8_t> frame = Header(1, 0x10, 5, 0);
    auto body = Bytes(R"("abc")");
    frame.insert(frame.end(), body.begin(), body.end());
    Append(reader, frame);
    auto text = reader.NextText();
    ASSERT_EQ(text.Status, ReadStatus::Record);
    EXPECT_EQ(text.Text, R"("abc")");

    // The largest body the format allows fits a reader of the default size.
    std::string big = "\"" + std::string(frames::MaxPacketSize - 2, 'y') + "\"";
    auto largest = *PackText(big, FrameProtocol::Framed);
    FrameReader full;
    Append(full, largest);
    auto taken = full.NextText();
    ASSERT_EQ(taken.Status, ReadStatus::Record);
    EXPECT_EQ(taken.Text.size(), frames::MaxPacketSize);
}

TEST(Frames, RefusesBadHeadersWithoutConsuming) {
    struct Case {
        std::vector<std::uint8_t> Bytes;
        std::string Error;
    };
    const Case cases[] = {
        {Header(1, 0x01, 0, 0), "Invalid packet size 65536"},
        {Header(2, 0, 1, 0), "Invalid protocol version 2"},
        {Header(255, 0, 1, 0), "Invalid protocol version 255"},
    };
    for (const Case& c : cases) {
        FrameReader reader;
        Append(reader, c.Bytes);
        auto text = reader.NextText();
        EXPECT_EQ(text.Status, ReadStatus::Error) << c.Error;
        EXPECT_EQ(text.Error, c.Error);
        // The header stays in the buffer after the error.
        EXPECT_EQ(reader.Buffer().Length(), 4u);
    }

    // A frame that a small reader can never hold fails at once instead of waiting forever.
    FrameReader small(64);
    // The frame would need 100 + 4 bytes in a reader of 64, which the header alone already
    // reveals.
    Append(small, Header(1, 0, 100, 0));
    EXPECT_EQ(small.NextText().Status, ReadStatus::Error);

    FrameReader empty;
    // A body length of zero is refused as well.
    Append(empty, Header(1, 0, 0, 0));
    EXPECT_EQ(empty.NextText().Status, ReadStatus::Error);

    // A body that is not the expected record is an error after it was taken.
    FrameReader wrong;
    // The frame itself is valid, so its bytes are consumed before parsing finds an array where an
    // object is needed.
    Append(wrong, *PackText("[1,2]", FrameProtocol::Framed));
    EXPECT_EQ(wrong.Next<NetMessage>().Status, ReadStatus::Error);
    EXPECT_EQ(wrong.Buffer().Length(), 0u);
}

TEST(Frames, TakesABareRecordThenAFrame) {
    FrameReader reader;
    // A bare record opens with its brace where a frame has its version byte, so the same reader
    // takes both without being told.
    Append(reader, Bytes(R"({"a":"x}{","c":2})"));
    Append(reader, *PackText(R"({"a":"framed"})", FrameProtocol::Framed));
    auto bare = reader.Next<Named>();
    ASSERT_EQ(bare.Status, ReadStatus::Record);
    EXPECT_EQ(bare.Record.a, "x}{"); // braces inside strings do not end the record
    auto framed = reader.Next<Named>();
    ASSERT_EQ(framed.Status, ReadStatus::Record);
    EXPECT_EQ(framed.Record.a, "framed");
}

TEST(Frames, FindsTheEndOfABareRecordByteByByte) {
    std::string text = R"({"a":{"b":1},"c":2})";
    FrameReader reader;
    // Stops one byte short of the end. The inner closing brace falls within the loop and must not
    // end the record, because the outer object is still open.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        Append(reader, {static_cast<std::uint8_t>(text[i])});
        ASSERT_EQ(reader.NextText().Status, ReadStatus::NeedMore) << i;
    }
    Append(reader, {static_cast<std::uint8_t>(text.back())});
    auto whole = reader.NextText();
    ASSERT_EQ(whole.Status, ReadStatus::Record);
    EXPECT_EQ(whole.Text, text);

    // Balanced but not JSON: an error rather than a wait.
    FrameReader garbage;
    Append(garbage, Bytes("{not json}"));
    // NextText only matches braces, so this passes as a record; the parse in Next is what rejects
    // it below.
    EXPECT_EQ(garbage.NextText().Status, ReadStatus::Record);
    FrameReader garbageRecord;
    Append(garbageRecord, Bytes("{not json}"));
    EXPECT_EQ(garbageRecord.Next<Named>().Status, ReadStatus::Error);

    // A bare record that can never fit fails once the reader is full.
    FrameReader small(8);
    // These are exactly 8 bytes, so the closing brace could never be appended.
    Append(small, Bytes(R"({"a":"12)"));
    EXPECT_EQ(small.NextText().Status, ReadStatus::Error);
}

} // namespace
} // namespace zelk
