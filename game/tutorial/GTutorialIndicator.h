// The tutorial's pointing hand: it bobs towards a target, or shows a drag by sliding from one
// cell to another together with a see-through sample item. It keeps its size on screen while
// the field under it zooms.
#pragma once

#include "engine/scene/Sprite.h"

#include <string_view>

namespace DenGame {

class GTutorialIndicator : public engine::Sprite {
public:
    static constexpr std::string_view kSampleItemName = "tutorial_drag_sampleitem";
    static constexpr int kHandDepth = 10000010;
    static constexpr int kSampleItemDepth = 10000009;

    // Scale 0.8, anchored at its centre; null when "hand_indicator.png" is not loaded.
    static engine::Ref<GTutorialIndicator> create();

    // Put on `parent` at `position`, bobbing towards the target: direction 0 from below, 90 from
    // the left, 180 from above (the tutorial's), 270 from the right.
    void show(engine::Node* parent, engine::Vec2 position, int direction);
    // The drag demonstration: a half-transparent small dynamite slides from itemFrom to itemTo
    // while the hand slides from handFrom to handTo, again and again.
    void showDragitem(engine::Node* parent, engine::Vec2 itemFrom, engine::Vec2 handFrom, engine::Vec2 itemTo,
        engine::Vec2 handTo);
    // Fades out in 0.3 s and goes.
    void hide();
    // Removes the sample item from `parent`, then hides.
    void hideDragitem(engine::Node* parent);

    void onEnter() override;
    // Follows the parent's zoom.
    void update(float dt) override;

private:
    GTutorialIndicator() = default;

    float m_parentScale = 1.0f;
};

} // namespace DenGame
