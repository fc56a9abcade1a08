// Easing curves against hand-computed values, their end points, and the lookup by name.
#include "engine/action/Easing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A row gives the arguments for Easing::byName and the value the curve must have at progress t.
// Rows for curves that take no parameter carry 0.
struct EasingCase {
    const char* name;
    float param;
    float t;
    float expected;
};

// The values follow from the formulas: in with rate 3 gives 0.5^3 = 0.125, out with rate 2 gives
// 0.25^(1/2) = 0.5, and inOut with rate 2 at 0.75 gives 1 - 0.5^2 / 2 = 0.875. exponentialIn at
// 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125.
constexpr EasingCase kCases[] = {
    {"linear", 0, 0.25f, 0.25f},
    {"in", 2, 0.5f, 0.25f},
    {"in", 3, 0.5f, 0.125f},
    {"out", 2, 0.25f, 0.5f},
    {"out", 0.5f, 0.5f, 0.25f},
    {"inOut", 2, 0.25f, 0.125f},
    {"inOut", 2, 0.75f, 0.875f},
    {"exponentialIn", 0, 0.5f, 0.03125f},
    {"exponentialOut", 0, 0.5f, 0.96875f},
    {"exponentialInOut", 0, 0.25f, 0.015625f},
    {"exponentialInOut", 0, 0.75f, 0.984375f},
    {"sineIn", 0, 0.5f, 0.2928932f},
    {"sineOut", 0, 0.5f, 0.7071068f},
    {"sineInOut", 0, 0.25f, 0.1464466f},
    {"backIn", 0, 0.5f, -0.0876975f},
    {"backOut", 0, 0.5f, 1.0876975f},
    {"backInOut", 0, 0.25f, -0.0996818f},
    {"bounceOut", 0, 0.25f, 0.47265625f},
    {"bounceOut", 0, 0.5f, 0.765625f},
    {"bounceOut", 0, 0.9f, 0.988125f},
    {"bounceIn", 0, 0.5f, 0.234375f},
    {"bounceInOut", 0, 0.25f, 0.1171875f},
    {"bounceInOut", 0, 0.75f, 0.8828125f},
    {"elasticIn", 0.3f, 0.5f, -0.015625f},
    {"elasticOut", 0.3f, 0.5f, 1.015625f},
    {"elasticInOut", 0.45f, 0.25f, 0.0119694f},
};

TEST(Easing, ValuesAtFixedProgress)
{
    for (const EasingCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.t << ", " << c.param << ")");
        const std::optional<Easing> easing = Easing::byName(c.name, c.param);
        ASSERT_TRUE(easing.has_value());
        // Irrational results stand rounded to seven decimals in the table, so an exact comparison
        // would fail.
        EXPECT_NEAR((*easing)(c.t), c.expected, 2e-6f);
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (const EasingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Easing easing = *Easing::byName(c.name, c.param == 0 ? 2.0f : c.param);
        // The bare formula 2^(10 * (t - 1)) still gives about 0.00098 at t = 0, far outside this
        // tolerance, so the exponential curves have to land on their end points.
        EXPECT_NEAR(easing(0), 0, 1e-6f);
        EXPECT_NEAR(easing(1), 1, 1e-6f);
    }
}

TEST(Easing, FactoriesMatchTheFunctionsOfTheSameName)
{
    const std::pair<Easing, float (*)(float)> pairs[] = {
        {Easing::bounceOut(), ease::bounceOut},
        {Easing::bounceInOut(), ease::bounceInOut},
        {Easing::exponentialIn(), ease::exponentialIn},
        {Easing::exponentialInOut(), ease::exponentialInOut},
        {Easing::backOut(), ease::backOut},
        {Easing::sineInOut(), ease::sineInOut},
    };
    for (const auto& [easing, fn] : pairs) {
        // The first two values fall in the first half and 0.8 in the second, so both halves of the
        // in-out curves are compared.
        for (const float t : {0.1f, 0.45f, 0.8f})
            EXPECT_EQ(easing(t), fn(t));
    }
    // The factory binds the rate first and takes t later, whereas the free function takes t first.
    EXPECT_EQ(Easing::out(0.2f)(0.3f), ease::out(0.3f, 0.2f));
    // Without an argument the factory must use a period of 0.3.
    EXPECT_EQ(Easing::elasticOut()(0.3f), ease::elasticOut(0.3f, 0.3f));
    EXPECT_EQ(Easing()(0.37f), 0.37f);
}

TEST(Easing, UnknownNameFindsNothing)
{
    EXPECT_FALSE(Easing::byName("bouncy").has_value());
    EXPECT_FALSE(Easing::byName("").has_value());
}

} // namespace
} // namespace engine
