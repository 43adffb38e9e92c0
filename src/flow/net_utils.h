// Packing shared by the messages and the transports.
//
// Character permissions travel as text: one flag per `CharacterId`, bit i of the flags in byte i / 8
// at bit i % 8 counted from the least significant bit, the bytes in standard Base64 with padding.
// Seventeen set flags are the bytes FF FF 01. Reading gives eight flags per byte; the flags beyond the
// last character read false, and readers index the result by `CharacterId` only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class NetUtils {
public:
    static std::string Serialize(const std::vector<bool>& flags);
    // None when the text is not Base64.
    static std::optional<std::vector<bool>> UnSerialize(std::string_view text);

    // Standard alphabet, padded (RFC 4648). Decoding rejects anything else, white space included.
    static std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
};

} // namespace zelk
