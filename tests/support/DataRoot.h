// Test helper: the engine's data folder switched to another folder for one scope.
#pragma once

#include "engine/resource/DataFolder.h"

#include <filesystem>

namespace support {

// Installs a folder as the engine's data root; the previous root comes back at the end.
class DataRoot {
public:
    explicit DataRoot(const std::filesystem::path& root)
        : m_previous(engine::DataFolder::root())
    {
        engine::DataFolder::setRoot(root);
    }
    ~DataRoot() { engine::DataFolder::setRoot(m_previous); }
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace support
