// The texture cache: one Texture per picture path, decoded when the file is first loaded.
#include "engine/resource/Texture.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"
#include "engine/resource/PngInfo.h"

#include <filesystem>

namespace engine {

// Serves pictures by path: get() answers from m_textures, or else resolves the path, checks the
// file and its PNG header, and hands over to load(), which decodes the file or, if it decoded
// before and has not changed, gives a texture with a size and no pixels. Only successes are
// stored, so a path that failed is tried afresh at the next get(). remove() and clear() touch
// m_textures and leave m_decodable, which is what lets a picture come back without a second
// decode.
Ref<Texture> Texture::fromDecodedFile(std::string path, DecodedImage image)
{
    auto texture = makeRef<Texture>(std::move(path), Size(float(image.width), float(image.height)));
    texture->m_pixels = std::move(image.rgba);
    return texture;
}

void Texture::releasePixels() const noexcept
{
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    if (!m_inMemory)
        std::vector<std::uint8_t>().swap(m_pixels);
}

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::get(std::string_view path)
{
    if (auto found = m_textures.find(path); found != m_textures.end())
        return found->second;
    const auto full = DataFolder::fullPath(path); // logs a path that leaves the data folder
    if (!full)
        return nullptr;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*full, error)) {
        log::warning("texture", "no picture '" + std::string(path) + "' in the data folder");
        return nullptr;
    }
    // The header alone turns other files away before the whole file is read.
    const auto header = DataFolder::readPrefix(path, kPngHeaderSize);
    if (!header)
        return nullptr;
    const auto info = readPngInfo(*header);
    if (!info) {
        log::warning("texture", "picture '" + std::string(path) + "' is not a PNG (or is cut short)");
        return nullptr;
    }
    Ref<Texture> texture = load(path, full->string(), Size(float(info->width), float(info->height)));
    if (texture)
        m_textures.emplace(std::string(path), texture);
    return texture;
}

Ref<Texture> TextureCache::load(std::string_view path, const std::string& fullPath, Size headerSize)
{
    // Taken before the decode, so a file rewritten while it is being read is remembered under its
    // old stamp and decoded again next time.
    const auto stamp = stampOf(fullPath);
    // Without a stamp nothing matches and the file is decoded; so is one that grew from 900 to 950
    // bytes.
    if (auto known = m_decodable.find(fullPath); stamp && known != m_decodable.end() && known->second == *stamp)
        return makeRef<Texture>(std::string(path), headerSize);
    DecodedImage image = decodePngFile(path);
    if (image.empty())
        return nullptr;
    if (stamp)
        m_decodable[fullPath] = *stamp;
    return Texture::fromDecodedFile(std::string(path), std::move(image));
}

std::optional<TextureCache::FileStamp> TextureCache::stampOf(const std::string& fullPath)
{
    std::error_code error;
    const auto bytes = std::filesystem::file_size(fullPath, error);
    if (error)
        return std::nullopt;
    const auto modified = std::filesystem::last_write_time(fullPath, error);
    if (error)
        return std::nullopt;
    return FileStamp{bytes, modified.time_since_epoch().count()};
}

bool TextureCache::contains(std::string_view path) const { return m_textures.find(path) != m_textures.end(); }

void TextureCache::remove(std::string_view path)
{
    // Erased by iterator, since unordered_map::erase() takes a string_view key only from C++23.
    if (auto found = m_textures.find(path); found != m_textures.end())
        m_textures.erase(found);
}

void TextureCache::clear() { m_textures.clear(); }

} // namespace engine
