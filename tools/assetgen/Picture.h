// A drawn picture: an owned cairo ARGB32 surface (premultiplied alpha) and helpers to make one.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace assetgen {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Picture {
public:
    Picture() = default;
    // A fully transparent picture of that size (at least 1 x 1).
    Picture(int width, int height);

    [[nodiscard]] int width() const noexcept { return m_width; }
    [[nodiscard]] int height() const noexcept { return m_height; }
    [[nodiscard]] bool empty() const noexcept { return !m_surface; }
    [[nodiscard]] cairo_surface_t* surface() const noexcept { return m_surface.get(); }

    // Premultiplied 0xAARRGGBB pixel; (x, y) must lie inside.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const;
    [[nodiscard]] std::uint8_t alpha(int x, int y) const { return static_cast<std::uint8_t>(pixel(x, y) >> 24); }
    // Smallest rectangle holding every pixel with alpha above zero; 1 x 1 at the centre when
    // the picture is fully transparent.
    [[nodiscard]] PixelRect opaqueBounds() const;

    // The edges ("left", "top", "right", "bottom", comma-separated) that a pixel of at least
    // `alpha` touches; empty when the drawing keeps clear of all four.
    [[nodiscard]] std::string edgesReached(std::uint8_t alpha) const;

    // Copies this picture's `source` rectangle to (x, y) of `target`.
    void copyTo(Picture& target, PixelRect source, int x, int y) const;
    // The picture flipped left to right.
    [[nodiscard]] Picture mirrored() const;
    // Every pixel becomes grey by its luminance (alpha kept), lifted toward light grey by
    // `lighten` (0 to 1): the look of a disabled button.
    [[nodiscard]] Picture greyed(double lighten) const;

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
    };
    std::shared_ptr<cairo_surface_t> m_surface;
    int m_width = 0;
    int m_height = 0;
};

using DrawFn = std::function<void(cairo_t*)>;

// A picture of that size drawn by `draw` on a fresh context (origin top-left, y down).
[[nodiscard]] Picture paint(int width, int height, const DrawFn& draw);

} // namespace assetgen
