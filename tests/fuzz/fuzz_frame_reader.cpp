// Feeds arbitrary bytes to a connection's frame reader, in pieces whose size the first byte picks,
// and unpacks every message it takes the way the direct bridge does. A taken record must pack and
// read back to the same text.
#include "base/log.h"
#include "base/record.h"
#include "flow/messages.h"
#include "session/frames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void CheckRepacks(const std::string& text) {
    auto packed = zelk::PackText(text, zelk::FrameProtocol::Framed);
    if (!packed)
        return; // longer than a frame holds: the sender would refuse it
    zelk::FrameReader reader;
    if (!reader.Append(*packed))
        std::abort();
    zelk::IncomingText again = reader.NextText();
    if (again.Status != zelk::ReadStatus::Record || again.Text != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zelk::Log::SetConsoleLevel(zelk::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::size_t piece = std::size_t{data[0]} + 1;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    zelk::FrameReader reader;
    while (true) {
        zelk::IncomingText text = reader.NextText();
        if (text.Status == zelk::ReadStatus::Error)
            return 0; // the transport drops the connection
        if (text.Status == zelk::ReadStatus::Record) {
            CheckRepacks(text.Text);
            zelk::NetMessage message;
            if (!zelk::FromJson(text.Text, message).Empty() || message.IsKeepAlive())
                continue;
            zelk::NetMessageFactory::UnpackMessage(message.Id, message.Payload);
            continue;
        }
        if (bytes.empty())
            return 0;
        std::size_t take = std::min({piece, bytes.size(), reader.Free()});
        if (take == 0)
            return 0;
        if (!reader.Append(bytes.first(take)))
            std::abort();
        bytes = bytes.subspan(take);
    }
}
