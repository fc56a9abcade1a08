// Test helper: a fresh temporary data folder installed as the engine's root for one test.
#pragma once

#include "engine/resource/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testing_support {

// Swaps the engine's data root for the length of a scope and puts the earlier one back at the end.
// One class makes a new temporary folder, lets the test write files into it and deletes it
// afterwards; the other points the root at an existing folder and deletes nothing. The root is
// global, so nested objects have to end in reverse order, as locals do.
class TempDataFolder {
public:
    TempDataFolder() : m_previous(engine::DataFolder::root())
    {
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable string
        // of our own.
        std::string pattern = (std::filesystem::temp_directory_path() / "brushtrail-data-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        engine::DataFolder::setRoot(m_path);
    }
    ~TempDataFolder()
    {
        // The root is restored first, so that it does not point at a deleted folder. The
        // error_code overload keeps a failed removal from throwing out of the destructor.
        engine::DataFolder::setRoot(m_previous);
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    void write(std::string_view relative, std::string_view bytes) const
    {
        const auto file = m_path / std::string(relative);
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the bytes can be read back
        // once write returns. An existing file is replaced.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    [[nodiscard]] const std::filesystem::path& path() const noexcept { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// Installs the shared third-party fixtures folder as the data root for one test.
class FixturesDataFolder {
public:
    FixturesDataFolder() : m_previous(engine::DataFolder::root()) { engine::DataFolder::setRoot(BRUSHTRAIL_SHARED_FIXTURES); }
    ~FixturesDataFolder() { engine::DataFolder::setRoot(m_previous); }
    FixturesDataFolder(const FixturesDataFolder&) = delete;
    FixturesDataFolder& operator=(const FixturesDataFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace testing_support
