// PNG decoding through libpng's simplified reader, then alpha premultiplication.
#include "engine/resource/PngDecoder.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/resource/DataFolder.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace {
// Decodes PNG bytes into tightly packed RGBA rows. decodePngFile fetches the bytes and hands them
// to decodePng, which reads the header, checks the pixel count and only then allocates and
// decodes. Failures give an image without pixels, so callers test empty().
constexpr std::string_view kTag = "png";
// Larger pictures would not fit a GPU texture anyway; refusing them keeps a bad file from
// asking for gigabytes.
constexpr std::uint64_t kMaxPixels = 8192ull * 8192ull;

// Works in place and must run once per picture: a second pass would darken half-clear pixels
// again.
void premultiply(std::vector<std::uint8_t>& rgba)
{
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255)
            continue;
        // Atlases are mostly clear or opaque; both are cheap.
        if (alpha == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = multiplyChannel(rgba[i + c], alpha);
    }
}
} // namespace

DecodedImage decodePng(std::span<const std::uint8_t> bytes, std::string_view name)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        log::warning(kTag, "cannot decode '" + std::string(name) + "': " + image.message);
        return {};
    }
    // Widened to 64 bits because 65536 x 65536 would wrap to 0 in 32 bits and pass.
    if (std::uint64_t{image.width} * image.height > kMaxPixels) {
        log::warning(kTag, "picture '" + std::string(name) + "' is too large to use as a texture");
        // Leaving before finish_read means libpng's read state has to be released by hand.
        png_image_free(&image);
        return {};
    }
    // The format must be set first: PNG_IMAGE_SIZE derives the four bytes per pixel from it.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, matching the buffer's size.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        log::warning(kTag, "cannot decode '" + std::string(name) + "': " + image.message);
        png_image_free(&image);
        return {};
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    premultiply(out.rgba);
    return out;
}

DecodedImage decodePngFile(std::string_view relativePath)
{
    const auto bytes = DataFolder::readBytes(relativePath);
    if (!bytes)
        return {};
    return decodePng(*bytes, relativePath);
}

} // namespace engine
