// A picture file known by path and pixel size. The headless engine only reads the size; the
// platform renderer decodes and uploads the pixels the first time the texture is drawn.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resource/StringHash.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture : public RefCounted {
public:
    // A picture file; its pixels are decoded by the renderer when first drawn.
    Texture(std::string path, Size pixelSize) : m_path(std::move(path)), m_size(pixelSize) {}
    // Pixels made in memory (text, generated pictures): RGBA8, premultiplied alpha, rows
    // top-down, width * height * 4 bytes. `name` only identifies it.
    Texture(std::string name, Size pixelSize, std::vector<std::uint8_t> rgba)
        : m_path(std::move(name)), m_size(pixelSize), m_pixels(std::move(rgba)) {}

    // Path relative to the data folder (or the name of an in-memory texture).
    [[nodiscard]] const std::string& path() const noexcept { return m_path; }
    [[nodiscard]] Size size() const noexcept { return m_size; }
    [[nodiscard]] bool isInMemory() const noexcept { return !m_pixels.empty(); }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const noexcept { return m_pixels; }

    // Slot for the platform renderer's handle (0 = not uploaded yet).
    mutable unsigned backendHandle = 0;

private:
    std::string m_path;
    Size m_size;
    std::vector<std::uint8_t> m_pixels;
};

// Textures by path (relative to the data folder), loaded once. Only the PNG header is read here;
// the renderer decodes the pixels (decodePngFile) when it first draws the texture.
class TextureCache {
public:
    static TextureCache& instance();
    // The cached texture, or a new one sized from the file's header. Null and one log line when
    // the file is missing or is not a PNG (or is cut short before its size).
    [[nodiscard]] Ref<Texture> get(std::string_view path);
    [[nodiscard]] bool contains(std::string_view path) const;
    // Drops the cache's reference; sprites that still hold the texture keep it alive.
    void remove(std::string_view path);
    void clear();

private:
    StringMap<Ref<Texture>> m_textures;
};

} // namespace engine
