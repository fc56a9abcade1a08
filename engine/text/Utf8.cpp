// UTF-8 decoding with replacement of malformed sequences.
#include "engine/text/Utf8.h"

#include <cstdint>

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

} // namespace

std::u32string decodeUtf8(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const LeadInfo lead = leadInfo(static_cast<std::uint8_t>(utf8[i]));
        if (lead.length == 0 || i + lead.length > utf8.size()) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        char32_t value = lead.bits;
        bool valid = true;
        for (int k = 1; k < lead.length && valid; ++k) {
            const auto byte = static_cast<std::uint8_t>(utf8[i + k]);
            valid = isContinuation(byte);
            value = (value << 6) | (byte & 0x3F);
        }
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        if (!valid || value < lead.minimum || value > 0x10FFFF || surrogate) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        out.push_back(value);
        i += lead.length;
    }
    return out;
}

} // namespace engine::text
