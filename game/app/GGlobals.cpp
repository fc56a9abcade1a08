// Storage of the process-wide globals: all zero or empty at start.
#include "app/GGlobals.h"

namespace DenGame {

GFox* g_fox = nullptr;
GBaseStage* g_stage = nullptr;
int g_chapter = 0;
int g_level = 0;
int g_newclear = 0;
int g_language = 0;
std::string g_fontFolder;

void setGameLanguage(int language)
{
    g_language = language;
    g_fontFolder = language == kLanguageKorean ? "kr" : "en";
}

bool isFinalStage(int level)
{
    return g_chapter == 1 && level == 59;
}

} // namespace DenGame
