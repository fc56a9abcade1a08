// Pictures from the hand-authored SVG sources under data/art, rendered with librsvg.
#pragma once

#include "Picture.h"

#include <filesystem>
#include <optional>

namespace assetgen {

// Folder of the SVG sources (data/art of the source tree); set once before drawing starts.
void setArtFolder(std::filesystem::path folder);
[[nodiscard]] const std::filesystem::path& artFolder();

// Renders the whole SVG document `file` (relative to the art folder) into the rectangle
// (x, y, width, height) of `cr`, keeping its aspect ratio. False with a message naming the
// file when it is missing or malformed.
[[nodiscard]] bool drawSvg(
    cairo_t* cr, const std::filesystem::path& file, double x, double y, double width, double height);

// The SVG as a picture of that size; empty when drawSvg fails.
[[nodiscard]] std::optional<Picture> svgPicture(const std::filesystem::path& file, int width, int height);

} // namespace assetgen
