// PNG encoding with libpng and whole-file writes through a temporary and a rename.
#include "FileOut.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace assetgen {

// Turns a picture into PNG bytes in memory and puts them on disk as a whole file. writePng calls
// encodePng, which converts the pixels with straightRgba and collects libpng's output in a string,
// and then hands that string to this function. Because the bytes go to a temporary beside the
// target and are renamed afterwards, a failed write leaves an existing target as it was. Failures
// are printed here and returned as false.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, opening the temporary fails and
    // is reported below.
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, so that an error in flushing the last bytes also shows in the
        // stream's state.
        out.close();
        if (!out) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", temp.string().c_str());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot move %s into place: %s\n", path.string().c_str(), ec.message().c_str());
        // Reuses ec, so the message above has to be printed first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// Passed so that libpng does not fall back on its own flush, which expects a C file behind the io
// pointer.
void flushNothing(png_structp)
{
}

// Cairo keeps premultiplied native-endian 0xAARRGGBB; PNG wants straight R, G, B, A bytes.
std::vector<std::uint8_t> straightRgba(const Picture& picture)
{
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    // Cairo requires a flush before the pixels are read directly, so that pending drawing is
    // included.
    cairo_surface_flush(picture.surface());
    const unsigned char* data = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x, out += 4) {
            std::uint32_t v = 0;
            std::memcpy(&v, row + x * 4, 4);
            const std::uint32_t a = v >> 24;
            // Fully clear pixels have no colour to recover, and dividing by a would fail.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const auto unmul = [a](std::uint32_t c) {
                // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
                // 128. The cap keeps a colour larger than its alpha from wrapping in the byte.
                return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            out[0] = unmul((v >> 16) & 255);
            out[1] = unmul((v >> 8) & 255);
            out[2] = unmul(v & 255);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return rgba;
}

} // namespace

std::string encodePng(const Picture& picture)
{
    std::string bytes;
    // Filled before setjmp, so the vector is complete when an error jumps back and is freed by the
    // normal return.
    std::vector<std::uint8_t> rgba = straightRgba(picture);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error in the libpng calls below jumps back to here; the empty string returned is the sign
    // of failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y) {
        // Rows go in from top to bottom, after png_write_info and before png_write_end.
        png_write_row(png, rgba.data() + stride * static_cast<std::size_t>(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

bool writePng(const std::filesystem::path& path, const Picture& picture)
{
    const std::string bytes = encodePng(picture);
    // A finished PNG at least holds its signature, so empty can only mean that encoding failed.
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: cannot encode %s\n", path.string().c_str());
        return false;
    }
    return writeFileAtomically(path, bytes);
}

} // namespace assetgen
