// Shared set-up of the particle tests: a scratch data folder, pictures and ready descriptions.
#pragma once

#include "engine/resource/DataFolder.h"
#include "engine/resource/ParticleDescription.h"
#include "engine/resource/Texture.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace particletest {

// A data folder of its own for one test; the previous root and an empty texture cache come back.
class ScratchDataFolder {
public:
    explicit ScratchDataFolder(std::string_view name)
        : m_previous(engine::DataFolder::root()),
          m_root(std::filesystem::temp_directory_path() /
                 ("brushtrail-particles-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        engine::DataFolder::setRoot(m_root);
        engine::TextureCache::instance().clear();
    }
    ~ScratchDataFolder()
    {
        engine::TextureCache::instance().clear();
        engine::DataFolder::setRoot(m_previous);
        std::filesystem::remove_all(m_root);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    [[nodiscard]] std::filesystem::path place(std::string_view relative) const
    {
        const auto path = m_root / std::string(relative);
        std::filesystem::create_directories(path.parent_path());
        return path;
    }
    void write(std::string_view relative, std::string_view text) const
    {
        std::ofstream(place(relative), std::ios::binary) << text;
    }
    // A copy of a third-party fixture file from the shared fixtures folder.
    void copyFixture(std::string_view fixture, std::string_view relative) const
    {
        std::filesystem::copy_file(std::string(BRUSHTRAIL_SHARED_FIXTURES) + "/" + std::string(fixture), place(relative));
    }
    void writePng(std::string_view relative, int width, int height) const
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        const std::vector<png_byte> pixels(std::size_t(width) * height * 4, 255);
        png_image_write_to_file(&image, place(relative).c_str(), 0, pixels.data(), 0, nullptr);
    }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_root;
};

// An in-memory picture for systems made straight from a description.
inline engine::Ref<engine::Texture> whiteTexture()
{
    return engine::makeRef<engine::Texture>("white", engine::Size{2, 2}, std::vector<std::uint8_t>(16, 255));
}

// A gravity emitter without spread: every particle is born at the origin, lives `life` seconds,
// and `maxParticles` live at once at most.
inline engine::ParticleDescription plainEmitter(int maxParticles, float life, float duration)
{
    engine::ParticleDescription d;
    d.maxParticles = maxParticles;
    d.lifespan = life;
    d.emissionRate = float(maxParticles) / life;
    d.duration = duration;
    d.startSize = 8;
    d.textureFile = "white.png";
    return d;
}

} // namespace particletest
