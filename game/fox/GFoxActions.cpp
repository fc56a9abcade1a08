// The fox's scripted actions that items and floors ask for: cowering before a blast, working the
// jackhammer, pumping the air blocker, steering the drone, fading in and out of a teleport, and
// cheering at the end of a cleared stage.
#include "fox/GFox.h"

#include "app/GGlobals.h"
#include "effects/GResourceEffects.h"
#include "engine/action/Actions.h"
#include "engine/resource/SpriteFrameCache.h"
#include "fox/GFoxPictures.h"
#include "text/GAVCenter.h"

#include <array>
#include <cstdlib>

namespace DenGame {
namespace {

namespace Pic = FoxPictures;

// Each scripted action first stops the fox's picture, then sets m_state and shows a frame or
// animation; dust, rubble and the pump tube are nodes of their own beside or under it. m_state
// ties the parts together: the delayed end of pumping and the callbacks of a fade check how the
// play stands before they change it, because a death or a cheer may have come in between. Pumping
// and fading finish by themselves through a timer or an action sequence, while digging and
// evacuating start nothing that would end them.
constexpr const char* kPumpTubeName = "pumptube";
constexpr float kPumpSeconds = 1.5f;
constexpr float kPumpFrameSeconds = 0.1f;
// Two frames of 0.1 s repeated 10 times last 2.0 s, longer than kPumpSeconds, so the animation is
// cut off by onPumpingDone at 1.5 s and never runs out first.
constexpr unsigned kPumpLoops = 10;
constexpr const char* kSmokeFrame = "effect_smoke_type1.png";

// The pump's tube by facing: picture number, place on the fox, mirrored.
struct TubePlace {
    int picture;
    engine::Vec2 at;
    bool mirrored;
};
// Indexed by direction minus 1. The second entry of each pair is the first one mirrored, with the
// sign of x turned round.
constexpr std::array<TubePlace, 4> kTubePlaces { { { 1, { -30, -5 }, false }, { 1, { 30, -5 }, true },
    { 2, { -35, 45 }, false }, { 2, { 35, 45 }, true } } };

// One puff of the digging dust: offset, drift signs and extras, depth step, end scale, times.
struct DustPuff {
    engine::Vec2 offset;
    float driftSign; // -1 drifts left by a, 1 right, 0 only down
    // Added to the fox's own z-order, so the dust is drawn in front of the fox.
    int depthStep;
    float endScale;
    float duration;
    float fadeDelay;
};
// The last puff has sign 0: it ignores the random drift, sinks straight down and sits just one
// step above the fox.
constexpr std::array<DustPuff, 5> kDustPuffs { { { { 0, 0 }, 1, 9, 2.5f, 3.5f, 0.8f },
    { { -10, 0 }, -1, 9, 2.6f, 3.85f, 0.9f }, { { 30, 0 }, 1, 9, 2.5f, 3.85f, 0.9f },
    { { -30, 0 }, -1, 9, 2.3f, 3.85f, 0.9f }, { { 0, -10 }, 0, 1, 2.7f, 3.85f, 0.9f } } };
constexpr int kDustWaves = 8;
constexpr float kDustWaveSeconds = 0.3f;
constexpr engine::Color3B kDustColour { 205, 131, 51 };

// The four rubble pieces: picture and the two arcs, relative to where the fox digs.
struct RubblePiece {
    const char* frame;
    std::array<engine::Vec2, 6> arcs;
};
const std::array<RubblePiece, 4> kRubblePieces { {
    { "effect_fragment_type2.png", { { { 60, 230 }, { 80, 250 }, { 190, 10 }, { 230, 30 }, { 260, 20 }, { 300, -30 } } } },
    { "effect_fragment_type1.png",
        { { { -60, 190 }, { -150, 220 }, { -220, 10 }, { -250, 30 }, { -280, 20 }, { -320, -30 } } } },
    { "effect_fragment_type1.png",
        { { { -30, 120 }, { -100, 140 }, { -150, -40 }, { -180, -30 }, { -250, -20 }, { -300, -90 } } } },
    { "effect_fragment_type1.png",
        { { { 30, 100 }, { 100, 120 }, { 150, -60 }, { 160, -50 }, { 200, -45 }, { 230, -120 } } } },
} };
constexpr int kRubbleWaves = 5;

// Gives 0.01 up to range / 100: a range of 40 yields 0.01 to 0.40, never zero.
float randomHundredths(long range)
{
    return static_cast<float>(1 + lrand48() % range) / 100;
}

} // namespace

void GFox::stopForAction()
{
    // The picture's actions must end before a caller sets a single frame, or a running animation
    // would replace it at its next step. Timers other than onIdle keep running, which is why
    // onPumpingDone has to check the state.
    unschedule(&GFox::onIdle);
    if (auto* picture = sprite())
        picture->stopAllActions();
}

// --- Evacuate and drone control ------------------------------------------------------------------

void GFox::evacuate()
{
    stopForAction();
    // These prefixes are already whole frame names, so no number is appended as it is for the
    // animations.
    if (auto* picture = sprite())
        picture->setSpriteFrame(Pic::prefixFor(Pic::kEvacuate, m_direction));
    m_state = kStateEvacuating;
}

void GFox::controldrone()
{
    stopForAction();
    if (auto* picture = sprite())
        picture->setSpriteFrame(Pic::prefixFor(Pic::kDrone, m_direction));
    // The state stays idle although the drone frame is showing, so placePlayerItem still accepts
    // an item meanwhile.
    m_state = kStateIdle;
}

// --- Dig -----------------------------------------------------------------------------------------

void GFox::dig()
{
    stopForAction();
    m_state = kStateDigging;
    if (auto* picture = sprite()) {
        picture->setSpriteFrame(Pic::prefixFor(Pic::kDig, m_direction));
        GResourceEffects::vibration(picture, { 0, 4 }, 35);
    }
    // Dust and rubble hang on the fox's parent, in the same coordinates as position(), so they do
    // not move with the fox. Without a parent the frame and the sound still play.
    if (auto* field = parent()) {
        showDigDust(field, position(), localZOrder());
        showDigRubble(field, position(), localZOrder());
    }
    GAVCenter::getInstance()->playSound("sounds/jackhammer.mp3");
}

void GFox::showDigDust(engine::Node* field, engine::Vec2 at, int depth) const
{
    for (int wave = 0; wave < kDustWaves; ++wave) {
        // Drawn once per wave, so its puffs share one drift size and differ in sign. With a = 50
        // and b = 80 a right-hand puff drifts { 60, 90 } and a left-hand one { -60, 90 }.
        const auto a = static_cast<float>(lrand48() % 120);
        const auto b = static_cast<float>(lrand48() % 140);
        for (const DustPuff& puff : kDustPuffs) {
            const engine::Vec2 drift = puff.driftSign == 0 ? engine::Vec2 { 0, -10 }
                                                           : engine::Vec2 { puff.driftSign * (a + 10), b + 10 };
            GResourceEffects::showSmoke(field, kSmokeFrame, at + puff.offset, drift, depth + puff.depthStep,
                kDustColour, kDustWaveSeconds * static_cast<float>(wave), 0.2f, puff.endScale, puff.duration,
                puff.fadeDelay, 3.1f);
        }
    }
}

void GFox::showDigRubble(engine::Node* field, engine::Vec2 at, int depth) const
{
    for (int wave = 0; wave < kRubbleWaves; ++wave) {
        // Waves start at 0.5, 0.95, 1.4, 1.85 and 2.3 s.
        const float base = 0.5f + 0.45f * static_cast<float>(wave);
        // From 0.40 to 0.69, the same for all four pieces of a wave.
        const float scale = static_cast<float>(40 + lrand48() % 30) / 100;
        const float e2 = randomHundredths(40);
        const float e3 = randomHundredths(30);
        const float e4 = randomHundredths(40);
        // The first piece leaves on the beat and the others up to 0.40 s later, which is still
        // before the next wave's 0.45 s step. With base 0.95 and e2 0.25 the second piece leaves
        // at 1.20 s.
        const std::array<float, 4> delays { base, base + e2, base + e3, base + e4 };
        for (std::size_t i = 0; i < kRubblePieces.size(); ++i) {
            // A copy, because the table holds offsets that are reused in every wave; adding the
            // dig position turns them into field coordinates.
            std::array<engine::Vec2, 6> points = kRubblePieces[i].arcs;
            for (auto& point : points)
                point = point + at;
            GResourceEffects::bounceFragment(
                field, depth + 10, kRubblePieces[i].frame, at, points, delays[i], scale);
        }
    }
}

// --- Pump ----------------------------------------------------------------------------------------

void GFox::removeTube()
{
    // Looked up by name, so a call without a tube does nothing and pumping() can call this before
    // it adds a new one.
    if (auto* tube = childByName(kPumpTubeName))
        removeChild(tube);
}

void GFox::pumping()
{
    stopForAction();
    m_state = kStatePumping;
    if (auto* picture = sprite())
        picture->runAction(engine::Animate::create(
            Pic::numberedAnimation(Pic::prefixFor(Pic::kPumping, m_direction), 2, kPumpFrameSeconds, kPumpLoops)));

    // A tube left by an interrupted pump goes first; otherwise two children would share the name
    // and a later removal by name would take just one.
    removeTube();
    // The clamp keeps the index within 0 to 3 whatever the direction holds; direction 3 gives
    // entry 2, the second picture at { -35, 45 }.
    const TubePlace& place = kTubePlaces[static_cast<std::size_t>(std::clamp(m_direction, 1, 4) - 1)];
    if (auto tube = engine::Sprite::createWithFrameName(Pic::frameName("item_air_blocker_tube", place.picture))) {
        tube->setPosition(place.at);
        tube->setFlippedX(place.mirrored);
        tube->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::MoveBy::create(0.07f, { 0, 2 }), engine::MoveBy::create(0.07f, { 0, -2 })),
            10));
        addChild(tube, 0, kPumpTubeName);
    }
    m_pumpSoundId = GAVCenter::getInstance()->playSound("sounds/pumping.mp3");
    scheduleOnce([this](float dt) { onPumpingDone(dt); }, "pumping_done", kPumpSeconds);
}

void GFox::onPumpingDone(float)
{
    // A blocker that burst under the pump has already given play back: the fox may be walking.
    if (m_state != kStatePumping)
        return;
    // Only the pump's own picture and tube stop: the speed-up and ghost timers run on.
    m_pumpSoundId = -1;
    if (auto* picture = sprite())
        picture->stopAllActions();
    removeTube();
    stand();
}

// --- Teleport fades ------------------------------------------------------------------------------

void GFox::fadeInOut(bool fadeIn, float delay, float duration, std::function<void()> then)
{
    auto* picture = sprite();
    // With no picture to fade, the callback runs at once, without the delay and without a change
    // of state, so the caller's next step still happens.
    if (!picture) {
        if (then)
            then();
        return;
    }
    // This also drops the callbacks of a fade still under way, so the earlier `then` is not
    // called.
    picture->stopAllActions();
    auto fade = fadeIn ? engine::FadeIn::create(duration) : engine::FadeOut::create(duration);
    // A fox that died or cheered meanwhile keeps its final state.
    auto before = engine::CallFunc::create([this, fadeIn] {
        // Fading out changes the state as the fade begins, after the delay; fading in changes it
        // once the fade is over. The fox is thus not made idle while still half visible.
        if (!fadeIn && !isFinished())
            m_state = kStateFadedOut;
    });
    auto after = engine::CallFunc::create([this, fadeIn, then = std::move(then)] {
        if (fadeIn && !isFinished())
            m_state = kStateIdle;
        // Runs even when the fox has finished, so `then` must cope with a dead or cheering fox.
        if (then)
            then();
    });
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(delay), before, fade, after));
}

// --- Cheer ---------------------------------------------------------------------------------------

void GFox::hurray()
{
    // Death outranks the cheer; every other state, pumping included, is overridden.
    if (m_state == kStateDying)
        return;
    unschedule(&GFox::onIdle);
    auto* picture = sprite();
    if (picture)
        picture->stopAllActions();
    float zoom = 1.4f;
    if (isFinalStage()) {
        showFrame(Pic::kStand.front, Pic::kStand.back, 1);
        zoom = 1.0f;
    } else if (picture) {
        picture->setFlippedX(m_cell.col == 0);
        picture->runAction(engine::Animate::create(Pic::numberedAnimation(Pic::kHurray, 2, 0.4f, 3)));
    }
    // A pump timer still pending now finds another state and leaves the cheering picture alone.
    m_state = kStateCheering;
    // Raises the view's target by half the picture: a height of 120 aims 60 above the fox's
    // position.
    const float half = picture ? picture->contentSize().height / 2 : 0;
    centerStageOn(position() + engine::Vec2 { 0, half }, zoom, 0.5f, false, 0);
}

} // namespace DenGame
