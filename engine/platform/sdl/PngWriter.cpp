// PNG encoding with libpng.
#include "engine/platform/sdl/PngWriter.h"

#include "engine/core/Log.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

// Checks that the buffer holds exactly the pixels for the given size, opens the file and has
// libpng write it as 8-bit RGBA without interlacing. libpng reports errors by jumping back to the
// setjmp point, so the objects with destructors are created before it.
bool writePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba)
{
    // Widening width first keeps the product from being computed in int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        log::error("png", "bad picture size for " + file.string());
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        log::error("png", "cannot write " + file.string());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also reached with png null, which libpng accepts here.
        png_destroy_write_struct(&png, nullptr);
        log::error("png", "out of memory writing " + file.string());
        return false;
    }
    // The row pointers refer to the caller's pixels, without a copy. At width 10, row 2 starts at
    // byte 2 * 10 * 4 = 80.
    std::vector<png_const_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        log::error("png", "failed writing " + file.string());
        return false;
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace engine
