// The turning hourglass at the top of the stage while the field is busy with an action (a blast,
// a fall), during which the player cannot act.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>
#include <string_view>

namespace DenGame {

class GSandClock : public engine::Sprite {
public:
    // The name it goes by on the stage layer.
    static constexpr std::string_view kName = "sand_clock";

    // Anchored at its centre; null when the frame is not in the sprite-frame cache.
    static engine::Ref<GSandClock> create(const std::string& frameName);

    // Shows the clock on `stage` (at depth 10, unless one is there already) and starts it
    // turning; does nothing without a stage or a picture.
    static void showOn(engine::Node* stage);
    // Fades out and removes the clock on `stage`, if there is one.
    static void hideOn(engine::Node* stage);

    // true: turns, in full view, until told otherwise (a clock that was fading out comes back);
    // false: fades out in 0.3 s and removes itself.
    void show(bool visible);

    // Scale 0.7 near the top right corner.
    void onEnter() override;

private:
    GSandClock() = default;
};

} // namespace DenGame
