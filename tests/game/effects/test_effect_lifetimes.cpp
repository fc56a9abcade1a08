// Every effect over its whole timeline: when it calls back, when its last node goes, and that a
// missing picture or particle file shows nothing and leaves nothing behind.
#include "EffectsTestSupport.h"

#include "effects/GResourceEffects.h"

#include "engine/core/Log.h"

#include <functional>
#include <optional>

namespace {

using DenGame::GResourceEffects;
using engine::Node;
using engine::Vec2;

// Marks a time that has no expected value. It is compared with != exactly, which works because
// rows store this same constant and a real time is never negative.
constexpr double kUnchecked = -1;

// One row of the table. Rows whose effect takes no callback leave the second lambda parameter
// unnamed and drop it, so every row can be called in the same way.
struct EffectCase {
    const char* name;
    std::function<void(Node* field, const GResourceEffects::Then& then)> show;
    // Seconds after the call when `then` runs; kUnchecked for effects without one.
    double thenAt;
    // Seconds until its last node is gone; kUnchecked where the particle file decides.
    double lifetime;
    // Draws with a picture or particle file (the flash is a plain colour).
    bool usesData = true;
};

// Lifetimes written as sums follow the arguments. The first Smoke row waits 0.7 s and starts its
// fade 0.8 s later for 1.7 s, so 2.5 s of burning follow the delay and a further 0.01 s.
const EffectCase kCases[] = {
    {"TouchSign", [](Node* f, auto&) { GResourceEffects::showToucheSign(f, 300, 200, 1005); }, kUnchecked, 0.5},
    {"Fireworks", [](Node* f, auto& then) { GResourceEffects::showFireworks(f, 1010, 1.0f, {3, 70}, {0, -30}, then); },
     0.5, kUnchecked},
    {"Torch", [](Node* f, auto&) { GResourceEffects::showTorch(f, 20, 0.7f, {120, 300}); }, kUnchecked, kUnchecked},
    {"LaserFlame", [](Node* f, auto& then) { GResourceEffects::showLaserFlame(f, 2, 30, 0.8f, {40, 77}, 0.3f, then); },
     0.8, kUnchecked},
    {"Explosion", [](Node* f, auto& then) { GResourceEffects::showExplosion(f, {400, 300}, 10000007, 0.02f, 0.3f, then); },
     2.11, 2.11},
    {"Burst", [](Node* f, auto&) { GResourceEffects::showExplosion2(f, {400, 300}, 10000006, 0.1f, 0.17f, 1.5f); },
     kUnchecked, 0.37},
    {"Smoke",
     [](Node* f, auto&) {
         GResourceEffects::showSmoke(f, "effect_smoke_type1.png", {300, 300}, {0, 55}, 1001, {253, 217, 176}, 0.7f, 0.4f,
                                     1.7f, 2, 0.8f, 1.7f);
     },
     kUnchecked, 0.7 + 0.01 + 2.5},
    {"Smoke4",
     [](Node* f, auto&) {
         GResourceEffects::showSmoke4(f, "effect_smoke_type1.png", {300, 300}, {170, 50}, 10000004, {255, 255, 255}, 0.2f,
                                      0.1f, 1.6f, 1.85f, 0.5f, 1.7f);
     },
     kUnchecked, 0.2 + 0.01 + 2.2},
    {"Smoke2",
     [](Node* f, auto&) {
         // The fade decides when this one ends: 0.5 + 4.5 = 5.0 s outlasts the 3.9 s of movement.
         GResourceEffects::showSmoke2(f, "effect_smoke_type3.png", {300, 350}, {90, 470}, 10000004, {0, 0, 0},
                                      {128, 128, 128}, 0.1f, 0.3f, 2.6f, 3.9f, 0.5f, 4.5f);
     },
     kUnchecked, 0.1 + 0.01 + 5.0},
    {"Smoke3",
     [](Node* f, auto&) {
         GResourceEffects::showSmoke3(f, "effect_smoke_type2.png", {300, 350}, {-200, 40}, 10000005, 0.1f, 200, 0.3f,
                                      1.2f, 2.5f);
     },
     kUnchecked, 0.1 + 0.01 + 2.5},
    {"ExplosionMark", [](Node* f, auto&) { GResourceEffects::showExplosionMark(f, 1, 0.7f, {400, 300}, 105, 0.2f, 2.5f); },
     kUnchecked, 0.2 + 0.1 + 2.5 + 2.3},
    {"Shockwave", [](Node* f, auto&) { GResourceEffects::showShockwave(f, {400, 300}, 10000007); }, kUnchecked, 0.36},
    {"Blink", [](Node* f, auto&) { GResourceEffects::showBlinkEffect(f, 1136, 640, 0.2f, 10000008); }, kUnchecked, 0.2,
     false},
    {"BounceFragment",
     [](Node* f, auto&) {
         GResourceEffects::bounceFragment(f, 1010, "effect_fragment_type1.png", {300, 300},
                                          {Vec2{280, 380}, Vec2{240, 400}, Vec2{220, 290}, Vec2{210, 330},
                                           Vec2{200, 330}, Vec2{190, 280}},
                                          0.5f, 0.5f);
     },
     kUnchecked, 0.5 + 0.8 + 0.8},
};

// With the pictures and particle files there, or with all of them missing.
enum class Data { Present, Missing };

class EffectLifetime : public effectstest::EffectsTest,
                       public ::testing::WithParamInterface<std::tuple<EffectCase, Data>> {};

// Counts the scene's nodes, shows the effect and steps the clock until the count is back where it
// began. The frame on which that happens gives the lifetime. Callback times are checked
// afterwards, for the rows that have one.
TEST_P(EffectLifetime, CallsBackOnTimeAndRemovesEveryNode)
{
    const auto& [effect, mode] = GetParam();
    if (mode == Data::Missing) {
        // The data has to go before the effect is shown, since the effect looks for it from that
        // call on.
        engine::SpriteFrameCache::instance().clear();
        data.removeParticleFiles();
    }
    const engine::log::Capture quiet;
    // Taken before the effect is shown, because returning to this exact count is what proves that
    // nothing was left behind.
    const std::size_t before = sceneNodes();
    const double start = now();
    int calls = 0;
    std::optional<double> calledAt;
    // Only records the call and leaves the node it is handed alone. An effect that relied on its
    // caller to remove that node would therefore fail the wait below.
    const GResourceEffects::Then then = [&](Node*) {
        ++calls;
        calledAt = now() - start;
    };

    effect.show(field.get(), then);
    // An effect with a callback owes it even when its picture is missing, so some node may have to
    // stay and carry the delay.
    const bool standInNeeded = effect.thenAt != kUnchecked;
    // The flash needs no data, so its Missing run counts as showing and still has its 0.2 s
    // checked.
    const bool shows = mode == Data::Present || !effect.usesData;
    if (shows) {
        EXPECT_GT(sceneNodes(), before) << "the effect shows something";
    } else if (!standInNeeded) {
        EXPECT_EQ(sceneNodes(), before) << "a missing picture adds no node";
    }

    // The limit of 10 s is well above the longest listed lifetime, 5.11 s for Smoke2. It also
    // holds for rows with an unchecked lifetime, so the torch has to burn out too. When nothing
    // was added the condition is true from the start.
    const bool gone = driver.runUntil([&] { return sceneNodes() == before; }, 10);
    ASSERT_TRUE(gone) << "nodes left behind: " << sceneNodes() - before;
    const double lifetime = now() - start;
    // Removals land on the first frame at or after their time.
    if (effect.lifetime != kUnchecked && (shows || standInNeeded)) {
        // The small slack below absorbs float rounding in the effect's summed times; the two
        // frames above allow for frame steps.
        EXPECT_GE(lifetime, effect.lifetime - 1e-4);
        EXPECT_LE(lifetime, effect.lifetime + 2 * effectstest::kFrame);
    }
    if (!standInNeeded)
        return;
    // A stand-in goes right after its call; particles may burn on a little longer.
    driver.runSeconds(1);
    // Checked after the extra second, so a repeated call that came late would be counted as well.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(calledAt);
    if (!shows) {
        EXPECT_LE(lifetime, *calledAt + 1e-9);
    }
    // The same window applies with and without data: a missing picture must not make the callback
    // come early or late.
    EXPECT_GE(*calledAt, effect.thenAt - 1e-4);
    EXPECT_LE(*calledAt, effect.thenAt + 2 * effectstest::kFrame);
}

// Each of the 14 rows runs in both modes, which makes 28 tests.
INSTANTIATE_TEST_SUITE_P(Effects, EffectLifetime, ::testing::Combine(::testing::ValuesIn(kCases),
                                                                     ::testing::Values(Data::Present, Data::Missing)),
                         [](const auto& test) {
                             // Test names must be unique within the suite, so the suffix keeps the
                             // two runs of a row apart, as in Smoke and Smoke_Missing.
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) == Data::Present ? "" : "_Missing");
                         });

} // namespace
