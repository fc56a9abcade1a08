// Saved progress and settings: the stored keys with their defaults, and the rules by which the
// title, the chapter map, the stage and the tutorial read and write them and the globals.
#pragma once

#include "engine/system/DeviceLanguage.h"

#include <functional>
#include <string>
#include <string_view>

namespace DenGame {

// Stored keys. The skip keys are a prefix followed by the stage number.
inline constexpr std::string_view KEY_CLEAR_LEVEL = "clear_level";
inline constexpr std::string_view KEY_CLEAR_LEVEL2 = "clear_level2";
inline constexpr std::string_view KEY_GIVEUP_LEVEL = "giveup_level_";
inline constexpr std::string_view KEY_GIVEUP_LEVEL2 = "giveup_level2_";
inline constexpr std::string_view KEY_REMAIN_ITEMS = "remain_items";
inline constexpr std::string_view KEY_CURRENT_CHAPTER = "current_chapter";
inline constexpr std::string_view KEY_CURRENT_LANGUAGE = "current_language";
inline constexpr std::string_view KEY_SOUND_ON = "sound_on";
inline constexpr std::string_view KEY_SAW_INTRO = "saw_intro";
inline constexpr std::string_view KEY_EXTRA_GUIDE = "extra_guide";
inline constexpr std::string_view KEY_ALLCLEAR_MSG = "allclear_msg";

inline constexpr int kMainChapter = 1;
inline constexpr int kExtraChapter = 2;
inline constexpr int kTrophyCount = 8;

// Trophy states stored under "trophies%d".
inline constexpr int kTrophyNotEarned = 0;
inline constexpr int kTrophyNew = 1;
inline constexpr int kTrophySeen = 2;

// Where the title's start button leads.
enum class GTitleNext { Intro, TutorialStage, ChapterMap };

// All operations work on the process-wide engine::KeyValueStore and the globals of app/GGlobals.h.
class GGameProgress {
public:
    // --- Keys --------------------------------------------------------------------------
    // 59 for the main chapter, 18 for the extra chapter (anything but 2 counts as the main one).
    [[nodiscard]] static int getStageCount(int chapter);
    // "clear_level" or "clear_level2".
    [[nodiscard]] static std::string_view getClearKey(int chapter);
    // "giveup_level_<stage>" or "giveup_level2_<stage>".
    [[nodiscard]] static std::string getGiveupKey(int chapter, int stage);
    // "trophies<index + 1>" for the trophy index 0 to 7.
    [[nodiscard]] static std::string getTrophyKey(int index);

    // --- Title -------------------------------------------------------------------------
    // Settles the sound switch of a fresh install, g_language and g_fontFolder, g_chapter,
    // g_level and g_newclear (0); the device language is asked only when none was stored.
    static void loadStartupValues();
    static void loadStartupValues(engine::DeviceLanguage device);
    // The stored language (the device's when none is stored yet, then stored): g_language and
    // g_fontFolder.
    static void loadLanguage(engine::DeviceLanguage device);
    // Intro until it was seen once; then the tutorial while chapter 1 is at level 0, else the map.
    [[nodiscard]] static GTitleNext getTitleNext();
    [[nodiscard]] static bool isIntroSeen();
    static void setIntroSeen();

    // --- Stages ------------------------------------------------------------------------
    // The chapter's clear key, 0 when absent: the highest stage that counts as done, read
    // clamped to 0 .. the chapter's stage count.
    [[nodiscard]] static int getClearLevel(int chapter);
    [[nodiscard]] static bool isStageDone(int chapter, int stage);
    // Skipped and not cleared since.
    [[nodiscard]] static bool isStageSkipped(int chapter, int stage);
    // Any skipped stage among 1 to count - 1 (the last stage cannot be skipped).
    [[nodiscard]] static bool hasSkippedStage(int chapter);

    // The stage g_level of g_chapter was cleared: raises the clear key (g_newclear 1), or
    // deletes a skip key (g_newclear 2); a replay changes nothing.
    static void recordClearedStage();
    // Skips the first stage of g_chapter not done (never the chapter's last stage), writing its
    // skip key and the clear key together; g_level becomes that stage.
    static void skipStage();
    // g_level 1, and "clear_level" 0 unless a stage was done already.
    static void finishTutorial();
    // Remembers g_chapter as the current chapter and makes `stage` the current level.
    static void startStage(int stage);
    // The chapter buttons: g_chapter and g_level on the first stage not done (at most the last).
    static void selectChapter(int chapter);

    // --- Settings ----------------------------------------------------------------------
    // Sets g_language and g_fontFolder and stores the choice.
    static void changeLanguage(int language);
    // "sound_on", true when absent.
    [[nodiscard]] static bool isSoundOn();
    static void setSoundOn(bool on);
    [[nodiscard]] static bool isExtraGuideShown();
    static void setExtraGuideShown();
    [[nodiscard]] static bool isAllClearShown();
    static void setAllClearShown();

    // --- Trophies ----------------------------------------------------------------------
    [[nodiscard]] static int getTrophyState(int index);
    // Marks the trophy new if it was never earned; true when it was earned just now.
    static bool awardTrophy(int index);
    // A stage cleared with `count` items left over: a new record (above 0 and above the stored
    // one) is stored and makes the last trophy new again; true for a new record.
    static bool recordRemainItems(int count);
    [[nodiscard]] static int getRemainItems();
    // Any trophy earned and not yet seen in the trophy view.
    [[nodiscard]] static bool hasNewTrophy();
    // The trophy view showed the trophy: a new one becomes seen.
    static void setTrophySeen(int index);
    // Told of every trophy awarded (stored as new) through awardTrophy or recordRemainItems; one
    // observer (the headless player), empty for none.
    using TrophyObserver = std::function<void(int index)>;
    static void setTrophyObserver(TrophyObserver observer);
};

} // namespace DenGame
