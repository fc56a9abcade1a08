// Shared set-up of the text tests: system fonts by path and a scratch data folder.
#pragma once

#include "engine/resource/DataFolder.h"
#include "engine/text/Font.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace texttest {

// From the Debian packages fonts-dejavu-core (Latin, Cyrillic) and fonts-nanum (Hangul).
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kNanum = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// A data folder of its own for one test; the previous root comes back afterwards.
class ScratchDataFolder {
public:
    explicit ScratchDataFolder(std::string_view name)
        : m_previous(engine::DataFolder::root()),
          m_root(std::filesystem::temp_directory_path() /
                 ("brushtrail-text-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        engine::DataFolder::setRoot(m_root);
    }
    ~ScratchDataFolder()
    {
        engine::DataFolder::setRoot(m_previous);
        engine::text::Font::clearCache();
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
    void copy(const std::string& from, std::string_view relative) const
    {
        std::filesystem::copy_file(from, place(relative));
    }
    void write(std::string_view relative, std::string_view text) const
    {
        std::ofstream(place(relative), std::ios::binary) << text;
    }
    // An opaque white picture of the given size.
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

} // namespace texttest
