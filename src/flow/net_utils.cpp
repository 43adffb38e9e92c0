/*
 * Converts flag lists to Base64 text and back in two layers, bits to bytes and bytes to text.
 * Serialize packs the flags and passes the bytes to EncodeBase64; UnSerialize runs DecodeBase64
 * first and unpacks only when that succeeds. The flag count is not written into the text, so a
 * round trip returns a length rounded up to a multiple of eight: 17 flags come back as 24.
 */
#include "flow/net_utils.h"

#include <array>

namespace zelk {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    std::size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string NetUtils::EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (left > 2)
            group |= bytes[i + 2];
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += left > 1 ? Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? Alphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> NetUtils::DecodeBase64(std::string_view text) {
    // Empty text passes this test and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding counts only at the end of the last group; an '=' elsewhere reaches SextetOf,
        // gets -1 and rejects the text.
        bool last = i + 4 == text.size();
        std::size_t padding = 0;
        if (last && text[i + 3] == '=')
            padding = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            if (k >= 4 - padding) {
                // Zeros stand in for padding so the real bytes keep their positions: "TQ==" builds
                // 0x4D0000 and yields the single byte 0x4D, while "TR==" builds 0x4D1000 and is
                // refused below.
                group <<= 6;
                continue;
            }
            int sextet = SextetOf(text[i + k]);
            if (sextet < 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(sextet);
        }
        // Padding leaves bits that must be zero in a canonical text.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

std::string NetUtils::Serialize(const std::vector<bool>& flags) {
    std::vector<std::uint8_t> bytes((flags.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (1U << (i % 8)));
    return EncodeBase64(bytes);
}

std::optional<std::vector<bool>> NetUtils::UnSerialize(std::string_view text) {
    auto bytes = DecodeBase64(text);
    if (!bytes)
        return std::nullopt;
    std::vector<bool> flags(bytes->size() * 8);
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = ((*bytes)[i / 8] >> (i % 8)) & 1U;
    return flags;
}

} // namespace zelk
