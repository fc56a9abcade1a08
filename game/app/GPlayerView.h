// What the headless player asks of the scene on screen: its name for the `scene` lines, the
// named elements that `press` taps, and whether it has settled for `idle`. A scene's root layer
// implements it; scenes without one are told apart by the player itself (the stage).
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace DenGame {

struct GPressTarget {
    // Window point the tap goes to.
    engine::Vec2 point;
    // A disabled or fading element is tapped all the same; the player then reports it.
    bool enabled = true;
};

class GPlayerView {
public:
    virtual ~GPlayerView() = default;
    // "map:1", "loading:2", ...
    [[nodiscard]] virtual std::string playerSceneName() const = 0;
    // The element of that name (index: which one, 0 when the script gives none); nothing when
    // the scene has no such element.
    [[nodiscard]] virtual std::optional<GPressTarget> playerPressTarget(std::string_view name, int index) const = 0;
    // Nothing moves any more and nothing is about to happen by itself.
    [[nodiscard]] virtual bool playerIsSettled() const = 0;
    // The scene's state in one line for --dump; empty for none.
    [[nodiscard]] virtual std::string playerDump() const { return {}; }
};

// The view of a scene: the first of its children that is one; null when none is.
[[nodiscard]] GPlayerView* playerViewOf(const engine::Scene* scene);

} // namespace DenGame
