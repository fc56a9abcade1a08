// Pieces the effect operations share: their pictures and particles, stand-ins for missing ones,
// and the steps that end a timeline.
#pragma once

#include "effects/GResourceEffects.h"

#include "engine/action/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace DenGame::effects {

// What an effect draws with. A stand-in is an invisible node that only carries the timeline of
// an effect whose picture is missing, so that its `then` still runs.
struct EffectNode {
    engine::Ref<engine::Node> node;
    bool standIn = false;

    explicit operator bool() const noexcept { return static_cast<bool>(node); }
};

// A sprite of the atlas frame. When no loaded atlas has it: a stand-in if `then` must still run,
// else nothing.
[[nodiscard]] EffectNode frameSprite(std::string_view frame, const GResourceEffects::Then& then = {});
// The same at scale 0, for a timeline that grows it in.
[[nodiscard]] EffectNode growingSprite(std::string_view frame, const GResourceEffects::Then& then = {});
// A particle system of the file that removes itself when it has finished; when the file (or its
// picture) is missing, a stand-in or nothing as above. With a `then`, the removal waits for the
// step of handOver(), so that a short-lived file cannot cut the call off.
[[nodiscard]] EffectNode particles(std::string_view file, const GResourceEffects::Then& then = {});

// The step that calls `then` with the effect's node; null (skipped by sequences) without one.
[[nodiscard]] engine::Ref<engine::ActionInterval> callThen(const GResourceEffects::Then& then);
// The steps that call `then` and then let the particles (or their stand-in) go.
[[nodiscard]] engine::Ref<engine::ActionInterval> handOver(const EffectNode& particles, const GResourceEffects::Then& then);

// Puts the effect's node at the position, adds it to the parent at the depth (under the tag)
// and starts its timeline.
void play(engine::Node& parent, const EffectNode& effect, engine::Vec2 position, int depth,
          engine::Ref<engine::ActionInterval> timeline, int tag = engine::kNoTag);

} // namespace DenGame::effects
