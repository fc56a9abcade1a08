// Smoke puffs: plain, eased, colour-shifting and vapour.
#include "effects/EffectParts.h"

#include "engine/action/Actions.h"

#include <algorithm>

using namespace engine;

namespace DenGame {
namespace {

// The timeline numbers every smoke operation shares.
struct Puff {
    // Offset from the start position, not a target point.
    Vec2 drift;
    // Seconds before the puff appears; until then it stays at the scale 0 that growingSprite()
    // gave it.
    float delay;
    float startScale;
    float endScale;
    // Seconds for the drift and the growth only. The fade has its own times and may outlast it.
    float duration;
};

// Hands the action back unchanged when `eased` is false, so one timeline builder serves both the
// linear and the eased puffs.
Ref<ActionInterval> easedIn(Ref<ActionInterval> action, bool eased)
{
    if (!eased)
        return action;
    return Ease::create(std::move(action), Easing::in(0.3f));
}

// Wait, jump to the start scale, then `together` alongside the drift and growth, then go.
Ref<ActionInterval> puffTimeline(const Puff& puff, bool eased, Ref<ActionInterval> together,
                                 Ref<ActionInterval> alsoTogether = nullptr)
{
    // The Spawn ends with its longest member. With delay 0.2, duration 1, fadeDelay 0.5 and
    // fadeDuration 0.8 it lasts 1.3 s, and the puff is removed after 0.2 + 0.01 + 1.3 = 1.51 s.
    // `alsoTogether` is null for puffs that do not change colour.
    return Sequence::create(DelayTime::create(puff.delay), ScaleTo::create(0.01f, puff.startScale),
                            Spawn::create(easedIn(MoveBy::create(puff.duration, puff.drift), eased),
                                          easedIn(ScaleTo::create(puff.duration, puff.endScale), eased),
                                          std::move(together), std::move(alsoTogether)),
                            RemoveSelf::create());
}

// Joins the wait and the fade into one action. Given to the Spawn separately, they would start
// together and the fade would not wait.
Ref<ActionInterval> fadeAfter(float fadeDelay, float fadeDuration)
{
    return Sequence::create(DelayTime::create(fadeDelay), FadeOut::create(fadeDuration));
}

void tintedPuff(Node* parent, std::string_view frame, Vec2 position, int depth, Color3B colour, bool eased,
                const Puff& puff, float fadeDelay, float fadeDuration)
{
    if (!parent)
        return;
    const effects::EffectNode smoke = effects::growingSprite(frame);
    if (!smoke)
        return;
    if (colour != Color3B::white())
        smoke.node->setColor(colour);
    effects::play(*parent, smoke, position, depth, puffTimeline(puff, eased, fadeAfter(fadeDelay, fadeDuration)));
}

} // namespace

void GResourceEffects::showSmoke(Node* parent, std::string_view frame, Vec2 position, Vec2 drift, int depth,
                                 Color3B colour, float delay, float startScale, float endScale, float duration,
                                 float fadeDelay, float fadeDuration)
{
    tintedPuff(parent, frame, position, depth, colour, false, {drift, delay, startScale, endScale, duration}, fadeDelay,
               fadeDuration);
}

void GResourceEffects::showSmoke4(Node* parent, std::string_view frame, Vec2 position, Vec2 drift, int depth,
                                  Color3B colour, float delay, float startScale, float endScale, float duration,
                                  float fadeDelay, float fadeDuration)
{
    tintedPuff(parent, frame, position, depth, colour, true, {drift, delay, startScale, endScale, duration}, fadeDelay,
               fadeDuration);
}

void GResourceEffects::showBurstPuffs(Node* parent, std::span<const BurstPuff> puffs, Vec2 foot, int depth)
{
    // Puffs are independent sprites, so a missing frame drops only its own puff. With foot (100,
    // 50) and from (-10, 5) a puff starts at (90, 55). An empty span does nothing, and a null
    // parent is caught in each call.
    for (const BurstPuff& puff : puffs)
        showSmoke4(parent, puff.frame, foot + puff.from, puff.drift, depth, Color3B::white(), puff.delay,
                   puff.startScale, puff.endScale, puff.duration, puff.fadeDelay, puff.fadeDuration);
}

void GResourceEffects::showSmoke2(Node* parent, std::string_view frame, Vec2 position, Vec2 drift, int depth,
                                  Color3B startColour, Color3B endColour, float delay, float startScale,
                                  float endScale, float duration, float fadeDelay, float fadeDuration)
{
    if (!parent)
        return;
    const effects::EffectNode smoke = effects::growingSprite(frame);
    if (!smoke)
        return;
    // Must be set before the timeline starts, because TintTo blends from the colour the node has
    // when the tint begins.
    smoke.node->setColor(startColour);
    // The tint runs beside the fade: if fadeDelay + fadeDuration is shorter than `duration`, the
    // puff is already transparent before `endColour` is reached.
    effects::play(*parent, smoke, position, depth,
                  puffTimeline({drift, delay, startScale, endScale, duration}, true,
                               fadeAfter(fadeDelay, fadeDuration), TintTo::create(duration, endColour)));
}

void GResourceEffects::showSmoke3(Node* parent, std::string_view frame, Vec2 position, Vec2 drift, int depth,
                                  float delay, unsigned char opacity, float startScale, float endScale, float duration)
{
    if (!parent)
        return;
    const effects::EffectNode vapour = effects::growingSprite(frame);
    if (!vapour)
        return;
    vapour.node->setAnchorPoint({0.5f, 0.5f});
    // Without this the jump to the start scale would show the puff at full opacity before FadeTo
    // begins.
    vapour.node->setOpacity(0);
    // A duration of 2.5 gives 1 s of fading in and 1.5 s of fading out. For 0.6, max() turns -0.4
    // into 0, and the puff lasts 1 s because the fade-in outlives the movement.
    effects::play(*parent, vapour, position, depth,
                  puffTimeline({drift, delay, startScale, endScale, duration}, false,
                               Sequence::create(FadeTo::create(1.0f, opacity),
                                                FadeOut::create(std::max(0.0f, duration - 1.0f)))));
}

} // namespace DenGame
