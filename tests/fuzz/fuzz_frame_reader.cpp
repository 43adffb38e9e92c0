// Feeds arbitrary bytes to a connection's frame reader, in pieces whose size the first byte picks,
// and unpacks every message it takes the way the direct bridge does. A taken record must pack and
// read back to the same text.
//
// Run with ZELK_FUZZ_SEED=<folder> once to write a few real frames there as a starting corpus.
#include "base/file.h"
#include "base/log.h"
#include "base/record.h"
#include "flow/messages.h"
#include "session/frames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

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

// Pieces of 8 bytes: two moves around a keep-alive, then a bare record followed by a move.
void WriteSeeds(const std::filesystem::path& folder) {
    zelk::NetMessage move(zelk::MessageId::TargetSelected, 1, -1, zelk::ToJson(zelk::TargetSelected(3)));
    auto framed = [](const zelk::NetMessage& message) {
        return *zelk::PackMessage(message, zelk::FrameProtocol::Framed);
    };
    std::vector<std::uint8_t> first{7};
    for (const auto& message : {move, zelk::NetMessage::KeepAlive(), move}) {
        std::vector<std::uint8_t> bytes = framed(message);
        first.insert(first.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> second{7};
    std::vector<std::uint8_t> bare = *zelk::PackMessage(move, zelk::FrameProtocol::Bare);
    second.insert(second.end(), bare.begin(), bare.end());
    std::vector<std::uint8_t> last = framed(move);
    second.insert(second.end(), last.begin(), last.end());
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : {std::pair{"seed1", first}, std::pair{"seed2", second}})
        zelk::WriteWholeFile(folder / name, std::string(bytes.begin(), bytes.end()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zelk::Log::SetConsoleLevel(zelk::LogLevel::Error);
    if (const char* folder = std::getenv("ZELK_FUZZ_SEED"))
        WriteSeeds(folder);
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
