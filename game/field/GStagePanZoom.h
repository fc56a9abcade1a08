// The draggable, pinchable layer under the play field: one finger pans the board, two fingers
// zoom it, and the board is kept inside bounds that follow the isometric grid.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace DenGame {

class GStagePanZoom : public engine::Layer {
public:
    // Whether the touch now ending was a drag or a pinch rather than a tap.
    [[nodiscard]] bool isHolding() const { return m_panning || m_pinching; }

    [[nodiscard]] float getMinimumScale() const { return m_minimumScale; }
    [[nodiscard]] float getMaximumScale() const { return m_maximumScale; }
    void setScaleLimits(float minimum, float maximum);

    // Where the layer rests, unpanned: its centre on the window centre. Scaling turns about
    // that centre.
    [[nodiscard]] static engine::Vec2 restPosition();
    // Takes the window's present size as the layer's own and rests there, unpanned (a stage is
    // laid out next).
    void restInWindow();

    void onEnter() override;
    void onExit() override;

protected:
    GStagePanZoom();

    virtual void onTouchesBegan(const std::vector<engine::Touch>& touches);
    // One touch pans; two or more zoom with the first two.
    virtual void onTouchesMoved(const std::vector<engine::Touch>& touches);
    // Each ending touch clears the pinch first, then the pan.
    virtual void onTouchesEnded(const std::vector<engine::Touch>& touches);

private:
    // The board's ends on screen at the present scale and position.
    struct Bounds {
        float left, right, bottom, top;
    };
    [[nodiscard]] Bounds bounds() const;
    void pan(const engine::Touch& touch);
    void pinch(const engine::Touch& first, const engine::Touch& second);
    // Pushes the board back inside its bounds after a zoom or a change of window. On an axis
    // where the board is too small to reach both of its bounds, it is centred between them.
    void clampToBounds();
    // The window changed size: what was in its middle stays in its middle, within the bounds.
    void onWindowResized();
    void moveBy(engine::Vec2 offset) { setPosition(position() + offset); }

    engine::Ref<engine::EventListenerTouchAllAtOnce> m_touchListener;
    engine::Ref<engine::EventListenerCustom> m_resizeListener;
    // The visible size the layer was last fitted to.
    engine::Size m_window;
    bool m_panning = false;
    bool m_pinching = false;
    float m_maximumScale = 2.5f;
    float m_minimumScale = 0.7f;
};

} // namespace DenGame
