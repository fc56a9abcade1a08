// Blasts: the explosion with its bursts, single bursts, floor scorch marks and the shock ring.
#include "effects/EffectParts.h"

#include "engine/action/Actions.h"
#include "engine/resource/SpriteFrameCache.h"

#include <array>
#include <string>

using namespace engine;

namespace DenGame {
namespace {

// Builds blasts from sprites that start at scale 0, which hides them through their first delay,
// and gives each a one-shot sequence ending in RemoveSelf. An explosion launches the bursts of a
// fixed table and then its main blast. Only the main blast carries `then`, so the bursts neither
// hold the call back nor trigger it.
struct Burst {
    Vec2 offset;
    float delay;
    float scaleTime;
    float scale;
};

// The bursts that flare around an explosion's centre before its main blast.
constexpr std::array<Burst, 4> kBursts{{
    {{-10, -30}, 0.02f, 0.01f, 0.7f},
    {{-40, 10}, 0.09f, 0.01f, 0.3f},
    {{50, 0}, 0.11f, 0.01f, 0.5f},
    {{10, 20}, 0.09f, 0.1f, 1.3f},
}};

// The blast's later frames, each shown for `frameDelay`; the time passes even when the blast has
// no frames to show.
Ref<ActionInterval> blastFrames(const effects::EffectNode& blast, float frameDelay)
{
    // Covers both later frames: a frameDelay of 0.05 gives 0.1 s. The Spawn below lasts as long as
    // its longest member, so one missing frame does not shorten the timeline.
    const Ref<ActionInterval> wait = DelayTime::create(2 * frameDelay);
    if (blast.standIn)
        return wait;
    Animation animation;
    animation.delayPerFrame = frameDelay;
    for (const char* name : {"effect_explosion_type1_2.png", "effect_explosion_type1_3.png"}) {
        if (const SpriteFrame* frame = SpriteFrameCache::instance().frame(name))
            animation.frames.push_back(*frame);
    }
    if (animation.frames.empty())
        return wait;
    return Spawn::create(wait, Animate::create(std::move(animation)));
}

} // namespace

void GResourceEffects::showExplosion(Node* parent, Vec2 centre, int depth, float frameDelay, float delay, const Then& then)
{
    if (!parent)
        return;
    // Bursts use the delays of the table, not `delay`: with a `delay` of 0.5 the last burst still
    // starts at 0.11 s and the main blast at 0.5 s.
    for (const Burst& burst : kBursts)
        showExplosion2(parent, centre + burst.offset, depth + 2, burst.delay, burst.scaleTime, burst.scale, frameDelay);

    const effects::EffectNode blast = effects::growingSprite("effect_explosion_type1_1.png", then);
    if (!blast)
        return;
    // The inner Spawn counts as 0.17 s, the longer of its two parts. With delay 0.1 and frameDelay
    // 0.05, `then` comes at 0.1 + 0.17 + 0.1 + 0.1 + 1.5 = 1.97 s. RemoveSelf stays last so that
    // the callback receives a node still in the tree.
    effects::play(*parent, blast, centre + Vec2{0, 60}, depth + 1,
                  Sequence::create(DelayTime::create(delay),
                                   Spawn::create(ScaleTo::create(0.17f, 1.5f), MoveBy::create(0.1f, {0, 10})),
                                   blastFrames(blast, frameDelay), FadeOut::create(0.1f), DelayTime::create(1.5f),
                                   effects::callThen(then), RemoveSelf::create()));
}

void GResourceEffects::showExplosion2(Node* parent, Vec2 position, int depth, float delay, float scaleTime, float scale,
                                      float /*frameDelay*/)
{
    if (!parent)
        return;
    const effects::EffectNode burst = effects::growingSprite("effect_explosion_type2_1.png");
    if (!burst)
        return;
    effects::play(*parent, burst, position, depth,
                  Sequence::create(DelayTime::create(delay), ScaleTo::create(scaleTime, scale), FadeOut::create(0.1f),
                                   RemoveSelf::create()));
}

void GResourceEffects::showExplosionMark(Node* parent, int variant, float scale, Vec2 position, int depth, float delay,
                                         float hold)
{
    if (!parent)
        return;
    // Variant 2 asks for "effect_explosion_mark2.png"; a number without a frame in the cache shows
    // nothing.
    const effects::EffectNode mark = effects::growingSprite("effect_explosion_mark" + std::to_string(variant) + ".png");
    if (!mark)
        return;
    // With delay 0 and hold 3 the mark lives 0.1 + 3 + 2.3 = 5.4 s.
    effects::play(*parent, mark, position, depth,
                  Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, scale), DelayTime::create(hold),
                                   FadeOut::create(2.3f), RemoveSelf::create()));
}

void GResourceEffects::showShockwave(Node* parent, Vec2 position, int depth)
{
    if (!parent)
        return;
    const effects::EffectNode ring = effects::growingSprite("effect_shockwave_type1.png");
    if (!ring)
        return;
    ring.node->setAnchorPoint({0.5f, 0.5f});
    effects::play(*parent, ring, position, depth,
                  Sequence::create(DelayTime::create(0.21f),
                                   Spawn::create(ScaleTo::create(0.15f, 2.4f), FadeOut::create(0.15f)),
                                   RemoveSelf::create()));
}

} // namespace DenGame
