// Shared set-up of the text tests: system fonts by path and a scratch data folder.
#pragma once

#include "support/TempDataFolder.h"

#include "engine/text/Font.h"

#include <string>

namespace texttest {

// From the Debian packages fonts-dejavu-core (Latin, Cyrillic) and fonts-nanum (Hangul).
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kNanum = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// A data folder of its own for one test; the font cache is emptied afterwards.
class ScratchDataFolder : public support::TempDataFolder {
public:
    ScratchDataFolder()
        : TempDataFolder("brushtrail-text")
    {
    }
    ~ScratchDataFolder() { engine::text::Font::clearCache(); }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
};

} // namespace texttest
