// UTF-8 decoding: valid text of every sequence length, and malformed input replaced byte by byte
// (and told apart from valid text).
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::text::decodeUtf8;
// Runs one table of byte strings and expected code points through two tests: one compares the
// decoded text, the other checks that the validity test agrees. The second takes its answer from
// the table, counting a case as malformed when its expected text holds R. A case with a validly
// encoded replacement character would therefore break it.
constexpr char32_t R = engine::text::kReplacementCharacter;

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, DecodesOrReplaces)
{
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected);
}

TEST_P(Utf8Decoding, IsValidExactlyWhenNothingIsReplaced)
{
    const bool replaced = GetParam().expected.find(R) != std::u32string::npos;
    EXPECT_EQ(engine::text::isValidUtf8(GetParam().bytes), !replaced);
}

// Each bad byte gives its own R, so E0 80 AF gives three. The literal "\xD0" "A" is split because
// the A would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    testing::Values(
        Utf8Case{"empty", "", U""},
        Utf8Case{"ascii_with_newline", "a\nb", U"a\nb"},
        Utf8Case{"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"\u041F\u0440\u0438"},
        Utf8Case{"hangul", "\xED\x95\x9C\xEA\xB8\x80", U"\uD55C\uAE00"},
        Utf8Case{"four_bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        Utf8Case{"lone_continuation", "a\x80z", {U'a', R, U'z'}},
        Utf8Case{"overlong_slash", "\xC0\xAF", {R, R}},
        Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", {R, R, R}},
        Utf8Case{"surrogate", "\xED\xA0\x80", {R, R, R}},
        Utf8Case{"above_unicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        Utf8Case{"truncated_at_end", "ok\xE2\x82", {U'o', U'k', R, R}},
        Utf8Case{"bad_continuation_resumes", "\xD0" "A", {R, U'A'}},
        Utf8Case{"invalid_lead", "\xFF\xFE", {R, R}}),
    [](const testing::TestParamInfo<Utf8Case>& tested) { return std::string(tested.param.name); });

} // namespace
