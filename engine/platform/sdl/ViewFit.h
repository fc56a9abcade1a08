// Fitting the design resolution to a window by width: the whole design width is visible and
// the visible height follows the window's aspect ratio. Converts window points to design points.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ViewFit {
    // Design points covered by the drawable; origin (0, 0) is the window's bottom-left.
    Size visible;
    // Window size in the units of mouse positions, and drawable size in pixels (larger on
    // high-DPI screens).
    Size window;
    int pixelWidth = 0;
    int pixelHeight = 0;

    // A window position (top-left origin, y down) as a design point (bottom-left origin, y up).
    [[nodiscard]] Vec2 toDesign(Vec2 windowPoint) const noexcept
    {
        if (window.width <= 0 || window.height <= 0)
            return {};
        return { windowPoint.x / window.width * visible.width, (1 - windowPoint.y / window.height) * visible.height };
    }
    // Design points per window unit; the same on both axes.
    [[nodiscard]] float pointsPerWindowUnit() const noexcept
    {
        return window.width > 0 ? visible.width / window.width : 0;
    }
};

[[nodiscard]] inline ViewFit fitByWidth(float designWidth, Size window, int pixelWidth, int pixelHeight) noexcept
{
    ViewFit fit;
    fit.window = window;
    fit.pixelWidth = pixelWidth;
    fit.pixelHeight = pixelHeight;
    const float aspect = pixelWidth > 0 ? static_cast<float>(pixelHeight) / pixelWidth : 0;
    fit.visible = { designWidth, designWidth * aspect };
    return fit;
}

} // namespace engine
