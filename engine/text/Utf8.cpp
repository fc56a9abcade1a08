// UTF-8 decoding with replacement of malformed sequences.
#include "engine/text/Utf8.h"

#include <cstdint>
#include <utility>

namespace engine::text {
namespace {

struct LeadInfo {
    int length;        // total bytes in the sequence, 0 when the byte cannot start one
    char32_t bits;     // payload bits of the lead byte
    char32_t minimum;  // smallest value this length may encode (rejects overlong forms)
};

LeadInfo leadInfo(std::uint8_t byte)
{
    if (byte < 0x80)
        return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0)
        return {2, char32_t(byte & 0x1F), 0x80};
    if ((byte & 0xF0) == 0xE0)
        return {3, char32_t(byte & 0x0F), 0x800};
    if ((byte & 0xF8) == 0xF0)
        return {4, char32_t(byte & 0x07), 0x10000};
    return {0, 0, 0};
}

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }


// The code point of the sequence at `i` and its length; length 0 when it is malformed.
std::pair<char32_t, int> decodeAt(std::string_view utf8, std::size_t i)
{
    const LeadInfo lead = leadInfo(static_cast<std::uint8_t>(utf8[i]));
    if (lead.length == 0 || i + lead.length > utf8.size())
        return {0, 0};
    char32_t value = lead.bits;
    for (int k = 1; k < lead.length; ++k) {
        const auto byte = static_cast<std::uint8_t>(utf8[i + k]);
        if (!isContinuation(byte))
            return {0, 0};
        value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < lead.minimum || value > 0x10FFFF || surrogate)
        return {0, 0};
    return {value, lead.length};
}

} // namespace

std::u32string decodeUtf8(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto [value, length] = decodeAt(utf8, i);
        out.push_back(length > 0 ? value : kReplacementCharacter);
        i += length > 0 ? length : 1;
    }
    return out;
}

bool isValidUtf8(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const int length = decodeAt(utf8, i).second;
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace engine::text
