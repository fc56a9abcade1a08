// UTF-8 decoding for text layout.
#pragma once

#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8 into code points. Each malformed sequence (bad lead or continuation byte,
// overlong form, surrogate, value above U+10FFFF, truncated end) becomes one U+FFFD, and decoding
// resumes at the next byte, so no input can make it fail.
[[nodiscard]] std::u32string decodeUtf8(std::string_view utf8);

// True when the bytes are well-formed UTF-8 throughout (decodeUtf8 would replace nothing).
[[nodiscard]] bool isValidUtf8(std::string_view utf8);

} // namespace engine::text
