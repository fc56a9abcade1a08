// What particular effects look like while they run: the explosion's hand-over, the shake under a
// zoomed parent, the flash over the whole screen and the smoke's tints.
#include "EffectsTestSupport.h"

#include "effects/GResourceEffects.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <optional>

namespace {

using DenGame::GResourceEffects;
using engine::Color3B;
using engine::Node;
using engine::Vec2;
using EffectLooks = effectstest::EffectsTest;

// The child of `parent` that arrived last.
Node* newest(const Node& parent)
{
    Node* last = nullptr;
    for (const auto& child : parent.children()) {
        // Compares arrival numbers instead of taking the last entry, so the result does not depend
        // on how the list is sorted. A parent without children gives null.
        if (!last || child->arrivalOrder() > last->arrivalOrder())
            last = child.get();
    }
    return last;
}

TEST_F(EffectLooks, ExplosionHandsOverItsBlastAboutTwoSecondsLater)
{
    const double start = now();
    std::optional<double> calledAt;
    int blastDepth = 0;
    // As a dynamite stick does: take the blast away in the call.
    GResourceEffects::showExplosion(field.get(), {400, 300}, 10000007, 0.02f, 0.3f, [&](Node* blast) {
        calledAt = now() - start;
        // A failed ASSERT leaves only this lambda, not the test. The time is stored first so that
        // the checks further down still have it.
        ASSERT_EQ(blast->parent(), field.get());
        // Read before the removal, after which the blast may no longer exist.
        blastDepth = blast->localZOrder();
        blast->removeFromParent();
    });
    EXPECT_EQ(field->children().size(), 5u) << "four bursts and the blast";

    driver.runSeconds(3);
    ASSERT_TRUE(calledAt);
    // Delay 0.3, growth 0.17, two picture changes of 0.02, fade 0.1 and a wait of 1.5 add up to
    // 2.11 s.
    EXPECT_NEAR(*calledAt, 0.3 + 0.17 + 2 * 0.02 + 0.1 + 1.5, 2 * effectstest::kFrame);
    EXPECT_EQ(blastDepth, 10000008) << "the blast lies one above the given depth";
    // The callback took the blast away; the four bursts have to remove themselves.
    EXPECT_TRUE(field->children().empty());
}

// Steps the director by hand to exact points on the blast's timeline. The steps add up: 0.30,
// 0.47, 0.50, 0.56 and 0.61 s after the call.
TEST_F(EffectLooks, ExplosionBlastGrowsRisesAndPlaysItsFrames)
{
    // Tells frames apart by their rectangle in the atlas. The node must really be a sprite and the
    // named frame must be in the cache, as neither is checked here.
    const auto shows = [](const Node* sprite, const char* frame) {
        return static_cast<const engine::Sprite*>(sprite)->spriteFrame().rect ==
               engine::SpriteFrameCache::instance().frame(frame)->rect;
    };
    GResourceEffects::showExplosion(field.get(), {400, 300}, 100, 0.02f, 0.3f);
    // The blast is added after the four bursts, so it is the newest child. The depth check that
    // follows confirms this before the node is cast to a sprite.
    Node* blast = newest(*field);
    ASSERT_EQ(blast->localZOrder(), 101);
    // The blast starts 60 points above the given position and climbs another 10 while it grows.
    EXPECT_EQ(blast->position(), (Vec2{400, 360}));
    EXPECT_TRUE(shows(blast, "effect_explosion_type1_1.png"));
    director.step(0.3f);
    EXPECT_EQ(blast->scale(), 0.0f) << "nothing shows during the delay";
    director.step(0.17f);
    EXPECT_NEAR(blast->scale(), 1.5f, 1e-4);
    EXPECT_NEAR(blast->position().y, 370.0f, 1e-3);
    EXPECT_TRUE(shows(blast, "effect_explosion_type1_2.png"));
    // Now at 0.50 s: the second picture gave way at 0.49 and the fade starts at 0.51, so the third
    // picture is still fully opaque.
    director.step(0.03f);
    EXPECT_TRUE(shows(blast, "effect_explosion_type1_3.png"));
    EXPECT_EQ(blast->opacity(), 255);
    // 0.56 s is 0.05 s into a fade of 0.1 s, which puts the opacity near 255 / 2 = 127.5.
    director.step(0.06f);
    EXPECT_NEAR(blast->opacity(), 128, 1.5) << "half way through its fade";
    // The fade ends at 0.61 s, but the blast stays in the tree for another 1.5 s, so its pointer
    // can still be read.
    director.step(0.05f);
    EXPECT_EQ(blast->opacity(), 0);
}

struct ShakeCase {
    float parentScale;
    Vec2 amplitude;
};

class Vibration : public effectstest::EffectsTest, public ::testing::WithParamInterface<ShakeCase> {};

// Each shake goes out to the peak and returns within 0.07 s, so the first peak falls at 0.035 s.
// The field must end exactly where it started, or repeated shakes would make it drift.
TEST_P(Vibration, MovesByTheAmplitudeTimesTheParentScaleAndBack)
{
    const ShakeCase c = GetParam();
    field->setScale(c.parentScale);
    field->setPosition(100, 50);
    // With scale 0.5 and amplitude 60 the field moves 30 points, so x peaks at 130.
    const Vec2 peak = Vec2{100, 50} + Vec2{c.amplitude.x * c.parentScale, c.amplitude.y * c.parentScale};

    GResourceEffects::vibration(field.get(), c.amplitude, 6);
    director.step(0.035f);
    EXPECT_NEAR(field->position().x, peak.x, 1e-3);
    EXPECT_NEAR(field->position().y, peak.y, 1e-3);
    float widest = 0;
    // Covers the remaining 0.385 s of the 0.42 s shake and keeps the largest sideways offset seen,
    // to show that no later shake goes beyond the first peak.
    for (int frame = 0; frame < 30; ++frame) {
        driver.runFrames(1);
        widest = std::max(widest, std::abs(field->position().x - 100));
    }
    EXPECT_LE(widest, std::abs(peak.x - 100) + 1e-3);
    EXPECT_NEAR(field->position().x, 100, 1e-3);
    EXPECT_NEAR(field->position().y, 50, 1e-3);
    EXPECT_EQ(field->runningActionCount(), 0u) << "six shakes of 0.07 s are over";
}

// The row with amplitude {0, 4} must leave x at 100 throughout while y peaks at 52.
INSTANTIATE_TEST_SUITE_P(Effects, Vibration,
                         ::testing::Values(ShakeCase{1.0f, {40, 40}}, ShakeCase{0.5f, {60, 60}},
                                           ShakeCase{0.5f, {0, 4}}, ShakeCase{2.0f, {8, 8}}));

TEST_F(EffectLooks, BlinkCoversTheScreenWhenGivenTheScrolledField)
{
    // Shrunk and moved so that a flash placed inside the field would miss part of the screen: 1136
    // points would cover only 681.6.
    field->setScale(0.6f);
    field->setPosition(-300, -150);
    const std::size_t fieldChildren = field->children().size();

    GResourceEffects::showBlinkEffect(field.get(), 1136, 640, 0.2f, 10000008);
    // The flash must go to the scene instead of the field it was given, otherwise it would inherit
    // the field's scale and offset.
    EXPECT_EQ(field->children().size(), fieldChildren);
    auto* flash = dynamic_cast<engine::ColorLayer*>(newest(*scene));
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->localZOrder(), 10000008);
    EXPECT_EQ(flash->convertToWorldSpace({0, 0}), (Vec2{0, 0}));
    EXPECT_EQ(flash->convertToWorldSpace({1136, 640}), (Vec2{1136, 640}));
    EXPECT_EQ(flash->color(), Color3B::white());
    EXPECT_EQ(flash->opacity(), 255);

    director.step(0.1f);
    EXPECT_NEAR(flash->opacity(), 128, 1.5);
    // That makes 0.25 s in all, past the flash's 0.2 s, so its pointer must not be used from here
    // on.
    driver.runSeconds(0.15);
    EXPECT_EQ(scene->children().size(), 1u) << "only the field is left";
}

// Picks the function under test: showSmoke, showSmoke4, showSmoke2 and showSmoke3, in this order.
enum class Smoke { Plain, Eased, Shifting, Vapour };

// Only Shifting passes endColour on, and Vapour passes neither colour. In those rows the unused
// fields are just filled with white.
struct TintCase {
    const char* name;
    Smoke kind;
    Color3B colour;
    Color3B endColour;
    Color3B shownFirst;
    Color3B shownLast;
};

class SmokeTint : public effectstest::EffectsTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(SmokeTint, FollowsTheColourRules)
{
    const TintCase& c = GetParam();
    // Delay 0.2, scales 0.2 to 1, moving 1 s, fading out from 1.5 s for 1 s.
    switch (c.kind) {
    case Smoke::Plain:
        GResourceEffects::showSmoke(field.get(), "effect_smoke_type1.png", {0, 0}, {0, 50}, 1, c.colour, 0.2f, 0.2f, 1, 1,
                                    1.5f, 1);
        break;
    case Smoke::Eased:
        GResourceEffects::showSmoke4(field.get(), "effect_smoke_type1.png", {0, 0}, {0, 50}, 1, c.colour, 0.2f, 0.2f, 1, 1,
                                     1.5f, 1);
        break;
    case Smoke::Shifting:
        GResourceEffects::showSmoke2(field.get(), "effect_smoke_type1.png", {0, 0}, {0, 50}, 1, c.colour, c.endColour,
                                     0.2f, 0.2f, 1, 1, 1.5f, 1);
        break;
    case Smoke::Vapour:
        GResourceEffects::showSmoke3(field.get(), "effect_smoke_type1.png", {0, 0}, {0, 50}, 1, 0.2f, 200, 0.2f, 1, 2.5f);
        break;
    }
    ASSERT_EQ(field->children().size(), 1u);
    Node* puff = field->children().front().get();
    // Read before any frame has run, so the starting tint has to be set when the puff is created,
    // not when its delay ends.
    EXPECT_EQ(puff->color(), c.shownFirst);
    // 1.3 s lies after the delay and the 1 s of movement but before the fade, so a colour shift
    // has finished and the puff still exists.
    driver.runSeconds(1.3);
    EXPECT_EQ(puff->color(), c.shownLast);
}

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kGrey{128, 128, 128};
constexpr Color3B kDust{253, 217, 176};

INSTANTIATE_TEST_SUITE_P(
    Effects, SmokeTint,
    ::testing::Values(TintCase{"WhiteLeavesThePictureUntinted", Smoke::Plain, kWhite, kWhite, kWhite, kWhite},
                      TintCase{"DustIsTinted", Smoke::Plain, kDust, kWhite, kDust, kDust},
                      TintCase{"EasedGreyIsTinted", Smoke::Eased, {140, 140, 140}, kWhite, {140, 140, 140}, {140, 140, 140}},
                      TintCase{"EasedWhiteStaysWhite", Smoke::Eased, kWhite, kWhite, kWhite, kWhite},
                      TintCase{"ShiftingBlackToGrey", Smoke::Shifting, {0, 0, 0}, kGrey, {0, 0, 0}, kGrey},
                      TintCase{"ShiftingGreyToWhite", Smoke::Shifting, {80, 80, 80}, kWhite, {80, 80, 80}, kWhite},
                      TintCase{"ShiftingWhiteToGrey", Smoke::Shifting, kWhite, {120, 120, 120}, kWhite, {120, 120, 120}},
                      TintCase{"VapourIsNeverTinted", Smoke::Vapour, kWhite, kWhite, kWhite, kWhite}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
