// Picture: surface ownership, bounds, copies, mirroring and greying.
#include "Picture.h"

#include <algorithm>
#include <cstring>

namespace assetgen {

// Reads, copies and recolours the pixels of one cairo image surface. Copies of a Picture share
// that surface, so drawing on one shows in the others; mirrored and greyed leave this one alone
// and return a new picture. Code that touches the bytes flushes cairo first and steps from row to
// row by the stride, which may be wider than the pixels need. Sizes below 1 are raised to 1 here.
Picture::Picture(int width, int height)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
{
    m_surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height), SurfaceDeleter {});
}

std::uint32_t Picture::pixel(int x, int y) const
{
    cairo_surface_flush(m_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    const int stride = cairo_image_surface_get_stride(m_surface.get());
    std::uint32_t value = 0;
    // Copying four bytes into an integer in native byte order gives 0xAARRGGBB on any machine; the
    // wide cast keeps y * stride from overflowing int.
    std::memcpy(&value, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
    return value;
}

PixelRect Picture::opaqueBounds() const
{
    cairo_surface_flush(m_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    const int stride = cairo_image_surface_get_stride(m_surface.get());
    // The box starts inside out, so the first visible pixel sets all four sides, and right stays
    // at -1 when there is none.
    int left = m_width, right = -1, top = m_height, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t value = 0;
            std::memcpy(&value, row + x * 4, 4);
            if ((value >> 24) == 0) {
                continue;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        return { m_width / 2, m_height / 2, 1, 1 };
    }
    return { left, top, right - left + 1, bottom - top + 1 };
}

void Picture::copyTo(Picture& target, PixelRect source, int x, int y) const
{
    cairo_t* cr = cairo_create(target.surface());
    // SOURCE replaces what the target holds, transparent pixels included, where the default
    // operator would blend over it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The surface is shifted so that source.x lands on x: source.x 10 and x 50 put its origin at
    // 40.
    cairo_set_source_surface(cr, m_surface.get(), x - source.x, y - source.y);
    cairo_rectangle(cr, x, y, source.width, source.height);
    cairo_fill(cr);
    cairo_destroy(cr);
}

Picture Picture::mirrored() const
{
    return paint(m_width, m_height, [this](cairo_t* cr) {
        // x becomes width - x, so in a picture 10 wide column 0 lands in column 9; without the
        // shift the flip would fall left of the picture.
        cairo_translate(cr, m_width, 0);
        cairo_scale(cr, -1, 1);
        cairo_set_source_surface(cr, m_surface.get(), 0, 0);
        cairo_paint(cr);
    });
}

Picture Picture::greyed(double lighten) const
{
    Picture out(m_width, m_height);
    copyTo(out, { 0, 0, m_width, m_height }, 0, 0);
    cairo_surface_flush(out.surface());
    unsigned char* data = cairo_image_surface_get_data(out.surface());
    const int stride = cairo_image_surface_get_stride(out.surface());
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
            std::uint32_t v = 0;
            std::memcpy(&v, p, 4);
            const double a = v >> 24;
            const double r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            double lum = 0.3 * r + 0.59 * g + 0.11 * b;
            // With lighten 0.35, opaque black rises from 0 to 70 and opaque white falls from 255
            // to 235.
            lum = lum + (a * 0.78 - lum) * lighten; // toward a light grey, premultiplied
            // A premultiplied colour may not exceed its alpha, hence the upper bound; the added
            // half rounds to nearest.
            const auto c = static_cast<std::uint32_t>(std::clamp(lum, 0.0, a) + 0.5);
            v = (v & 0xff000000u) | (c << 16) | (c << 8) | c;
            std::memcpy(p, &v, 4);
        }
    }
    // The bytes were changed without cairo's knowledge, so it must be told before it draws from
    // the surface again.
    cairo_surface_mark_dirty(out.surface());
    return out;
}

Picture paint(int width, int height, const DrawFn& draw)
{
    Picture picture(width, height);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.surface());
    return picture;
}

// A corner pixel counts for both of its edges, and a threshold of 0 names all four.
std::string Picture::edgesReached(std::uint8_t threshold) const
{
    if (empty())
        return {};
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < m_height; ++y) {
        left = left || alpha(0, y) >= threshold;
        right = right || alpha(m_width - 1, y) >= threshold;
    }
    for (int x = 0; x < m_width; ++x) {
        top = top || alpha(x, 0) >= threshold;
        bottom = bottom || alpha(x, m_height - 1) >= threshold;
    }
    std::string edges;
    for (const auto& [reached, name] : { std::pair { left, "left" }, std::pair { top, "top" },
             std::pair { right, "right" }, std::pair { bottom, "bottom" } })
        if (reached)
            edges += (edges.empty() ? "" : ", ") + std::string(name);
    return edges;
}

} // namespace assetgen
