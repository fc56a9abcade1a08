// Test helper: a fresh temporary folder as the engine's data folder for one test.
#pragma once

#include "support/DataRoot.h"
#include "support/PngFixture.h"
#include "support/TempFolder.h"

#include <string_view>

namespace support {

// A fresh temporary folder installed as the engine's data root for one test.
class TempDataFolder : public TempFolder {
public:
    explicit TempDataFolder(std::string_view prefix = "brushtrail-data")
        : TempFolder(prefix)
        , m_root(path())
    {
    }

    // An opaque white picture of the given size.
    void writePng(std::string_view relative, int width, int height) const
    {
        writeFilledPng(place(relative), width, height);
    }

private:
    DataRoot m_root;
};

} // namespace support
