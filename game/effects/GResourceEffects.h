// The effect library: the short-lived pictures of play (touch ring, fuse sparks, explosions and
// bursts, smoke, scorch marks, shock ring, screen shake, flash, torches, laser flames, rubble).
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace engine {
class Node;
}

namespace DenGame {

// Every operation adds its own nodes to the parent it is given (first argument) at the given
// local depth, runs a fixed timeline and removes its nodes when done; nothing is stored or
// returned and no game state changes. Callers that must wait for an effect bracket it with the
// field's action counter themselves, ending the bracket from the effect's `then`.
//
// A null parent, or a picture or particle file that is missing, shows nothing and adds no node.
// An effect with a `then` still calls it on time: an invisible stand-in node carries the
// timeline and is removed right after the call.
class GResourceEffects {
public:
    // Called with the effect's node when its timeline reaches the hand-over point.
    using Then = std::function<void(engine::Node* effect)>;

    // One white puff of a burst, placed from the burst's foot, with the six numbers of showSmoke4.
    struct BurstPuff {
        const char* frame;
        engine::Vec2 from, drift;
        float delay, startScale, endScale, duration, fadeDelay, fadeDuration;
    };

    GResourceEffects() = delete;

    // The touch ring at (x, y): grows from scale 0.3 to 1 while fading out over 0.5 s.
    static void showToucheSign(engine::Node* parent, float x, float y, int depth);
    // Fuse sparks ("fireworks.plist") that move by `drift` over 0.5 s, then `then`. The sparks
    // remove themselves once they stop emitting; a caller may remove them sooner.
    static void showFireworks(engine::Node* parent, int depth, float scale, engine::Vec2 position, engine::Vec2 drift,
                              const Then& then = {});
    // A torch ("particle_torch.plist"); it burns as long as its file says.
    static void showTorch(engine::Node* parent, int depth, float scale, engine::Vec2 position);
    // A laser flame ("particle_flame.plist") added under `tag`: after `delay` it grows from 0 to
    // `scale` over 0.5 s, then `then`. It burns until its owner removes it by the tag.
    static void showLaserFlame(engine::Node* parent, int tag, int depth, float scale, engine::Vec2 position, float delay,
                               const Then& then = {});
    // Four bursts at depth + 2 and the main blast at depth + 1 (at centre + (0, 60)). The blast
    // waits `delay`, grows, shows its two later frames for `frameDelay` each, fades out, and
    // 1.5 s later calls `then` and goes: delay + 0.17 + 2 frameDelay + 0.1 + 1.5 s in all.
    static void showExplosion(engine::Node* parent, engine::Vec2 centre, int depth, float frameDelay, float delay,
                              const Then& then = {});
    // One burst: after `delay` it grows from 0 to `scale` over `scaleTime`, then fades out over
    // 0.1 s. The burst is a single frame, so `frameDelay` changes nothing.
    static void showExplosion2(engine::Node* parent, engine::Vec2 position, int depth, float delay, float scaleTime,
                               float scale, float frameDelay = 0);

    // Smoke puffs of an atlas frame. Each waits `delay`, jumps to `startScale`, then moves by
    // `drift` and scales to `endScale` over `duration` while it waits `fadeDelay` and fades out
    // over `fadeDuration`; it goes when the longer of the two ends.
    // Tinted with `colour` unless the colour is white.
    static void showSmoke(engine::Node* parent, std::string_view frame, engine::Vec2 position, engine::Vec2 drift,
                          int depth, engine::Color3B colour, float delay, float startScale, float endScale,
                          float duration, float fadeDelay, float fadeDuration);
    // As showSmoke, with the move and the growth eased in (rate 0.3): fast first, then slow.
    static void showSmoke4(engine::Node* parent, std::string_view frame, engine::Vec2 position, engine::Vec2 drift,
                           int depth, engine::Color3B colour, float delay, float startScale, float endScale,
                           float duration, float fadeDelay, float fadeDuration);
    // Each puff as showSmoke4 in white, from `foot` + its `from`.
    static void showBurstPuffs(engine::Node* parent, std::span<const BurstPuff> puffs, engine::Vec2 foot, int depth);
    // As showSmoke4, always tinted with `startColour` first and tinting to `endColour` over the
    // duration.
    static void showSmoke2(engine::Node* parent, std::string_view frame, engine::Vec2 position, engine::Vec2 drift,
                           int depth, engine::Color3B startColour, engine::Color3B endColour, float delay,
                           float startScale, float endScale, float duration, float fadeDelay, float fadeDuration);
    // A vapour puff that starts transparent: after `delay` it jumps to `startScale`, fades up to
    // `opacity` over 1 s and out over the rest of `duration`, while it moves by `drift` and
    // scales to `endScale` over `duration`.
    static void showSmoke3(engine::Node* parent, std::string_view frame, engine::Vec2 position, engine::Vec2 drift,
                           int depth, float delay, unsigned char opacity, float startScale, float endScale,
                           float duration);

    // Floor scorch "effect_explosion_mark<variant>.png": after `delay` it grows to `scale` over
    // 0.1 s, stays `hold` seconds and fades out over 2.3 s.
    static void showExplosionMark(engine::Node* parent, int variant, float scale, engine::Vec2 position, int depth,
                                  float delay, float hold);
    // The shock ring: after 0.21 s it grows from 0 to 2.4 while fading out over 0.15 s.
    static void showShockwave(engine::Node* parent, engine::Vec2 position, int depth);
    // Shakes the parent itself: by `amplitude` times the parent's scale over 0.035 s and back
    // over 0.035 s, `times` times. It ends where it started; shakes that overlap add up.
    static void vibration(engine::Node* parent, engine::Vec2 amplitude, int times);
    // A white flash of the given size on the running scene (not on the parent, which may be
    // scrolled or zoomed), at the bottom-left corner, fading out over `duration`.
    static void showBlinkEffect(engine::Node* parent, float width, float height, float duration, int depth);
    // A piece of rubble, transparent at `start` at `scale`: after `delay` it fades in, spins and
    // flies the Bezier arc points[0], points[1] to points[2] over 0.8 s (eased in), then spins,
    // flies points[3], points[4] to points[5] over 0.6 s and fades out over 0.8 s. The points
    // are positions in the parent.
    static void bounceFragment(engine::Node* parent, int depth, std::string_view frame, engine::Vec2 start,
                               const std::array<engine::Vec2, 6>& points, float delay, float scale);
};

} // namespace DenGame
