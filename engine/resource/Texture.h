// A picture known by path and pixel size, with its pixels on the CPU until the renderer uploads
// them. The texture cache decodes each picture file when it first loads it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resource/PngDecoder.h"
#include "engine/resource/StringHash.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture : public RefCounted {
public:
    // A picture file without its pixels: the renderer decodes the file when it first draws it.
    Texture(std::string path, Size pixelSize) : m_path(std::move(path)), m_size(pixelSize) {}
    // Pixels made in memory (text, generated pictures): RGBA8, premultiplied alpha, rows
    // top-down, width * height * 4 bytes. `name` only identifies it.
    Texture(std::string name, Size pixelSize, std::vector<std::uint8_t> rgba)
        : m_path(std::move(name)), m_size(pixelSize), m_pixels(std::move(rgba)), m_inMemory(true) {}
    // A picture file already decoded; the renderer uploads these pixels instead of reading the file.
    [[nodiscard]] static Ref<Texture> fromDecodedFile(std::string path, DecodedImage image);

    // Path relative to the data folder (or the name of an in-memory texture).
    [[nodiscard]] const std::string& path() const noexcept { return m_path; }
    [[nodiscard]] Size size() const noexcept { return m_size; }
    // True for pixels made in memory, false for a picture file (decoded or not).
    [[nodiscard]] bool isInMemory() const noexcept { return m_inMemory; }
    // Premultiplied RGBA rows as described above; empty for a picture file that is not decoded
    // yet or whose pixels were released.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const noexcept { return m_pixels; }
    // For the renderer, once the pixels are on the GPU: frees a picture file's decoded copy (the
    // file can be decoded again). In-memory pixels are their only copy and stay.
    void releasePixels() const noexcept;

    // Slot for the platform renderer's handle (0 = not uploaded yet).
    mutable unsigned backendHandle = 0;

private:
    std::string m_path;
    Size m_size;
    mutable std::vector<std::uint8_t> m_pixels;
    bool m_inMemory = false;
};

// Textures by path (relative to the data folder), loaded once. A file is decoded when it is first
// loaded, so a picture that cannot be used gives no texture rather than a blank sprite. Files that
// decoded well are remembered (with their size and modification time) and not decoded again when
// got anew after remove() or clear(): such a texture comes without pixels, and the renderer
// decodes the file when it first draws it.
class TextureCache {
public:
    static TextureCache& instance();
    // The cached texture, or a new one decoded from the file. Null and one log line when the
    // file is missing, is not a PNG or does not decode.
    [[nodiscard]] Ref<Texture> get(std::string_view path);
    [[nodiscard]] bool contains(std::string_view path) const;
    // Drops the cache's reference; sprites that still hold the texture keep it alive.
    void remove(std::string_view path);
    void clear();

private:
    struct FileStamp {
        std::uintmax_t bytes = 0;
        std::int64_t modified = 0; // file clock ticks
        bool operator==(const FileStamp&) const = default;
    };

    // A decoded texture, or one without pixels when the file decoded well before.
    [[nodiscard]] Ref<Texture> load(std::string_view path, const std::string& fullPath, Size headerSize);
    [[nodiscard]] static std::optional<FileStamp> stampOf(const std::string& fullPath);

    StringMap<Ref<Texture>> m_textures;
    // Full paths of the files that decoded well, with the stamp they had then.
    StringMap<FileStamp> m_decodable;
};

} // namespace engine
