// Test helper: a fresh folder under the system's temporary folder, removed with all it holds at the end.
#pragma once

#include "support/Files.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace support {

class TempFolder {
public:
    // The folder is named after the prefix, with a unique ending.
    explicit TempFolder(std::string_view prefix = "brushtrail-test")
        : TempFolder(prefix, std::filesystem::temp_directory_path())
    {
    }
    // The same under another parent folder.
    TempFolder(std::string_view prefix, const std::filesystem::path& parent)
    {
        std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return m_path; }
    // The full path of a file in the folder, with the folders on the way made.
    [[nodiscard]] std::filesystem::path place(std::string_view relative) const
    {
        const auto file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        return file;
    }
    void write(std::string_view relative, std::string_view bytes) const { writeFile(place(relative), bytes); }
    // A copy of an existing file; throws (failing the test) when there is none.
    void copy(const std::filesystem::path& from, std::string_view relative) const
    {
        std::filesystem::copy_file(from, place(relative), std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path m_path;
};

} // namespace support
