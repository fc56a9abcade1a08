// The texture cache: one Texture per picture path, sized from the file's PNG header.
#include "engine/resource/Texture.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"
#include "engine/resource/PngInfo.h"

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::get(std::string_view path)
{
    if (auto found = m_textures.find(path); found != m_textures.end())
        return found->second;
    if (!DataFolder::exists(path)) {
        log::warning("texture", "no picture '" + std::string(path) + "' in the data folder");
        return nullptr;
    }
    const auto header = DataFolder::readPrefix(path, kPngHeaderSize);
    if (!header)
        return nullptr;
    const auto info = readPngInfo(*header);
    if (!info) {
        log::warning("texture", "'" + std::string(path) + "' is not a PNG picture (or is cut short)");
        return nullptr;
    }
    auto texture = makeRef<Texture>(std::string(path), Size(float(info->width), float(info->height)));
    m_textures.emplace(std::string(path), texture);
    return texture;
}

bool TextureCache::contains(std::string_view path) const { return m_textures.find(path) != m_textures.end(); }

void TextureCache::remove(std::string_view path)
{
    if (auto found = m_textures.find(path); found != m_textures.end())
        m_textures.erase(found);
}

void TextureCache::clear() { m_textures.clear(); }

} // namespace engine
