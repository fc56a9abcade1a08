// Process-wide globals that the rest of the game reads: the stage on screen, where the player
// is in the chapters, news for the chapter map, and the text language.
#pragma once

#include <string>

namespace DenGame {

class GBaseStage;
class GFox;

// The fox of the stage now on screen; null when no stage is laid out. Not owned.
extern GFox* g_fox;
// The stage layer now on screen. Not owned.
extern GBaseStage* g_stage;
// 1 = main chapter, 2 = extra chapter.
extern int g_chapter;
// Level within the chapter; 0 = the tutorial stage.
extern int g_level;
// News for the chapter map: 0 nothing, 1 first clear of the level, 2 a given-up level now cleared.
extern int g_newclear;
// 1 = English, 2 = Korean, 3 = Russian.
extern int g_language;
// Font folder under "locale/fonts/": "kr" for Korean, else "en".
extern std::string g_fontFolder;

// The language values of g_language.
inline constexpr int kLanguageEnglish = 1;
inline constexpr int kLanguageKorean = 2;
inline constexpr int kLanguageRussian = 3;

// Sets g_language and, with it, g_fontFolder.
void setGameLanguage(int language);

// Whether `level` of g_chapter is the main chapter's last stage, whose treasure altar stands
// where the other stages have their exit door and whose clear ends the game.
[[nodiscard]] bool isFinalStage(int level = g_level);

} // namespace DenGame
