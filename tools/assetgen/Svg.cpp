// librsvg rendering of the art folder's SVG files.
#include "Svg.h"

#include <librsvg/rsvg.h>

#include <cstdio>

namespace assetgen {

namespace {
// Loads SVG files from one art folder and renders them through librsvg. The folder is a plain
// global with no lock, so it must be set before drawing threads start. Each drawSvg call opens,
// renders and releases its own document; svgPicture runs it on a fresh picture.
std::filesystem::path g_artFolder;
}

void setArtFolder(std::filesystem::path folder)
{
    g_artFolder = std::move(folder);
}

const std::filesystem::path& artFolder()
{
    return g_artFolder;
}

bool drawSvg(cairo_t* cr, const std::filesystem::path& file, double x, double y, double width, double height)
{
    const std::filesystem::path path = g_artFolder / file;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
        std::fprintf(stderr, "assetgen: cannot read the SVG source %s: %s\n", path.c_str(),
            error ? error->message : "unknown error");
        if (error) {
            g_error_free(error);
        }
        return false;
    }
    const RsvgRectangle viewport { x, y, width, height };
    // error is still null here, as GLib demands, because a successful load leaves it unset.
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error) != 0;
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot render the SVG source %s: %s\n", path.c_str(),
            error ? error->message : "unknown error");
        if (error) {
            g_error_free(error);
        }
    }
    // Reached after success and failure alike, so the handle is released either way.
    g_object_unref(handle);
    return ok;
}

std::optional<Picture> svgPicture(const std::filesystem::path& file, int width, int height)
{
    // The draw callback returns nothing, so the result comes out through this variable, and the
    // picture of a failed render is dropped.
    bool ok = true;
    Picture picture = paint(width, height, [&](cairo_t* cr) { ok = drawSvg(cr, file, 0, 0, width, height); });
    if (!ok) {
        return std::nullopt;
    }
    return picture;
}

} // namespace assetgen
