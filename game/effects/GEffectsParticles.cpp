// Particle effects: fuse sparks, torches and laser flames.
#include "effects/EffectParts.h"

#include "engine/action/Actions.h"

using namespace engine;

namespace DenGame {

// Starts particle systems from fixed files. Sparks and laser flames run a timeline through play()
// that closes with handOver(); a torch has no timeline, is added directly and relies on the
// auto-removal set by particles(). The same `then` must go to particles() and handOver(), since
// the first turns auto-removal off for it and the second turns it back on after the call.
void GResourceEffects::showFireworks(Node* parent, int depth, float scale, Vec2 position, Vec2 drift, const Then& then)
{
    if (!parent)
        return;
    const effects::EffectNode sparks = effects::particles("fireworks.plist", then);
    if (!sparks)
        return;
    sparks.node->setScale(scale);
    effects::play(*parent, sparks, position, depth,
                  Sequence::create(MoveBy::create(0.5f, drift), effects::handOver(sparks, then)));
}

void GResourceEffects::showTorch(Node* parent, int depth, float scale, Vec2 position)
{
    if (!parent)
        return;
    const effects::EffectNode torch = effects::particles("particle_torch.plist");
    if (!torch)
        return;
    torch.node->setScale(scale);
    torch.node->setPosition(position);
    parent->addChild(torch.node, depth);
}

void GResourceEffects::showLaserFlame(Node* parent, int tag, int depth, float scale, Vec2 position, float delay,
                                      const Then& then)
{
    if (!parent)
        return;
    const effects::EffectNode flame = effects::particles("particle_flame.plist", then);
    if (!flame)
        return;
    flame.node->setAnchorPoint({0.5f, 0.5f});
    // Scale 0 keeps the flame unseen until `delay` has passed and ScaleTo begins.
    flame.node->setScale(0);
    effects::play(*parent, flame, position, depth,
                  Sequence::create(DelayTime::create(delay), ScaleTo::create(0.5f, scale), effects::handOver(flame, then)),
                  tag);
}

} // namespace DenGame
