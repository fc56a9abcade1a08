// Pictures, particles and stand-ins of the effect library.
#include "effects/EffectParts.h"

#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace DenGame::effects {
namespace {

// Turns a frame name or particle file into an EffectNode, supplies the closing steps of a timeline
// and starts the result on a parent. When a resource is missing, the factories share one rule: an
// invisible plain node if there is a `then` to carry, otherwise an empty EffectNode. Callers must
// test that result before play(), which dereferences the node unchecked.
EffectNode missing(const GResourceEffects::Then& then)
{
    if (!then)
        return {};
    return {engine::Node::create(), true};
}

} // namespace

EffectNode frameSprite(std::string_view frame, const GResourceEffects::Then& then)
{
    const engine::SpriteFrame* found = engine::SpriteFrameCache::instance().frame(frame);
    if (!found)
        return missing(then);
    return {engine::Sprite::createWithFrame(*found), false};
}

EffectNode growingSprite(std::string_view frame, const GResourceEffects::Then& then)
{
    EffectNode sprite = frameSprite(frame, then);
    if (sprite)
        sprite.node->setScale(0);
    return sprite;
}

EffectNode particles(std::string_view file, const GResourceEffects::Then& then)
{
    engine::Ref<engine::ParticleSystem> system = engine::ParticleSystem::create(file);
    if (!system)
        return missing(then);
    // With a `then`, auto-removal starts off, so a system that finishes early stays in the tree
    // until its timeline reaches handOver().
    system->setAutoRemoveOnFinish(!then);
    return {std::move(system), false};
}

engine::Ref<engine::ActionInterval> callThen(const GResourceEffects::Then& then)
{
    if (!then)
        return nullptr;
    return engine::CallFunc::create(then);
}

engine::Ref<engine::ActionInterval> handOver(const EffectNode& particles, const GResourceEffects::Then& then)
{
    if (!then)
        return nullptr;
    if (particles.standIn)
        return engine::Sequence::create(callThen(then), engine::RemoveSelf::create());
    return engine::Sequence::create(callThen(then), engine::CallFunc::create([](engine::Node* system) {
                                        static_cast<engine::ParticleSystem*>(system)->setAutoRemoveOnFinish(true);
                                    }));
}

void play(engine::Node& parent, const EffectNode& effect, engine::Vec2 position, int depth,
          engine::Ref<engine::ActionInterval> timeline, int tag)
{
    effect.node->setPosition(position);
    parent.addChild(effect.node, depth, tag);
    effect.node->runAction(std::move(timeline));
}

} // namespace DenGame::effects
