// Saved progress and settings over the engine's key-value store.
#include "map/GGameProgress.h"

#include "app/GGlobals.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>

namespace DenGame {
namespace {

// Keeps lasting progress in the key-value store and the current chapter, level and clear result in
// globals. The startup load fills the globals from the store, and the title's choice of the next
// screen relies on them. The clear key holds the highest stage that counts as done; skipping
// raises it too and leaves a separate mark, which a later clear deletes. Trophies go from not
// earned to new to seen, and each step to new passes through one helper that also tells the
// observer.
engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

// The static is built on first use, so it does not depend on the initialization order of other
// globals. The reference lets the setter replace it.
GGameProgress::TrophyObserver& trophyObserver()
{
    static GGameProgress::TrophyObserver observer;
    return observer;
}

void storeNewTrophy(int index)
{
    // Stored before the observer is called, so an observer that reads the trophy already finds it
    // new.
    store().setInt(GGameProgress::getTrophyKey(index), kTrophyNew);
    if (trophyObserver())
        trophyObserver()(index);
}

// This takes the language constants as one unbroken range from English to Russian.
bool isKnownLanguage(int language) { return language >= kLanguageEnglish && language <= kLanguageRussian; }

int languageOfDevice(engine::DeviceLanguage device)
{
    switch (device) {
    case engine::DeviceLanguage::Korean:
        return kLanguageKorean;
    case engine::DeviceLanguage::Russian:
        return kLanguageRussian;
    case engine::DeviceLanguage::Other:
        break;
    }
    return kLanguageEnglish;
}

// The first stage not done after `cleared`, never past the chapter's last stage. Level 0 (the
// tutorial) exists only in the main chapter; values a damaged save could hold stay in range.
int levelAfter(int chapter, int cleared)
{
    const int last = GGameProgress::getStageCount(chapter);
    const int lowest = chapter == kExtraChapter ? 1 : 0;
    // In the main chapter -1 gives 0, 0 gives 1 and 59 stays 59; in the extra chapter -5 gives 1.
    // Taking the minimum before adding 1 keeps a huge stored value from overflowing.
    return std::clamp(std::min(cleared, last) + 1, lowest, last);
}

} // namespace

int GGameProgress::getStageCount(int chapter) { return chapter == kExtraChapter ? 18 : 59; }

std::string_view GGameProgress::getClearKey(int chapter)
{
    return chapter == kExtraChapter ? KEY_CLEAR_LEVEL2 : KEY_CLEAR_LEVEL;
}

std::string GGameProgress::getGiveupKey(int chapter, int stage)
{
    std::string key(chapter == kExtraChapter ? KEY_GIVEUP_LEVEL2 : KEY_GIVEUP_LEVEL);
    return key + std::to_string(stage);
}

// Index 0 gives "trophies1" and index 7 "trophies8".
std::string GGameProgress::getTrophyKey(int index) { return "trophies" + std::to_string(index + 1); }

void GGameProgress::loadStartupValues() { loadStartupValues(engine::deviceLanguage()); }

void GGameProgress::loadStartupValues(engine::DeviceLanguage device)
{
    // A fresh install starts with sound on.
    if (!isIntroSeen())
        setSoundOn(true);
    loadLanguage(device);
    // Any stored value other than the extra chapter's counts as the main chapter.
    g_chapter = store().getInt(KEY_CURRENT_CHAPTER, kMainChapter) == kExtraChapter ? kExtraChapter : kMainChapter;
    // Before the tutorial is finished "clear_level" is absent, which gives level 0.
    const int cleared = g_chapter == kMainChapter ? store().getInt(KEY_CLEAR_LEVEL, -1) : getClearLevel(kExtraChapter);
    // The main chapter's value is read with -1 as default, so an absent key leads to the tutorial,
    // while a stored 0 leads to stage 1.
    g_level = levelAfter(g_chapter, cleared);
    g_newclear = 0;
}

void GGameProgress::loadLanguage(engine::DeviceLanguage device)
{
    int language = store().getInt(KEY_CURRENT_LANGUAGE, -1);
    // An unknown stored number is treated like a missing one and overwritten, so the device
    // decides only once.
    if (!isKnownLanguage(language)) {
        language = languageOfDevice(device);
        store().setInt(KEY_CURRENT_LANGUAGE, language);
    }
    setGameLanguage(language);
}

GTitleNext GGameProgress::getTitleNext()
{
    if (!isIntroSeen())
        return GTitleNext::Intro;
    // Reads the globals, so the startup values must be loaded first.
    return g_level == 0 && g_chapter == kMainChapter ? GTitleNext::TutorialStage : GTitleNext::ChapterMap;
}

bool GGameProgress::isIntroSeen() { return store().getBool(KEY_SAW_INTRO, false); }

void GGameProgress::setIntroSeen() { store().setBool(KEY_SAW_INTRO, true); }

int GGameProgress::getClearLevel(int chapter)
{
    // A damaged save may hold anything; the map always keeps a playable stage.
    return std::clamp(store().getInt(getClearKey(chapter), 0), 0, getStageCount(chapter));
}

// Skipped stages count as done as well, because skipping raises the clear level; stage 0 is done
// in any case.
bool GGameProgress::isStageDone(int chapter, int stage) { return stage <= getClearLevel(chapter); }

bool GGameProgress::isStageSkipped(int chapter, int stage)
{
    // The mark is written as the integer 1 and read here as a boolean.
    return store().getBool(getGiveupKey(chapter, stage), false);
}

bool GGameProgress::hasSkippedStage(int chapter)
{
    for (int stage = 1; stage < getStageCount(chapter); ++stage)
        if (isStageSkipped(chapter, stage))
            return true;
    return false;
}

void GGameProgress::recordClearedStage()
{
    // With clear level 5, clearing stage 6 stores 6 and reports 1. Clearing a skipped stage 4 at
    // clear level 6 removes its mark and reports 2. A plain replay leaves g_newclear as it was.
    if (getClearLevel(g_chapter) < g_level) {
        store().setInt(getClearKey(g_chapter), g_level);
        g_newclear = 1;
        return;
    }
    // A skip key is deleted, not written false, once its stage is cleared.
    const std::string giveup = getGiveupKey(g_chapter, g_level);
    if (store().getBool(giveup, false)) {
        store().remove(giveup);
        g_newclear = 2;
    }
}

void GGameProgress::skipStage()
{
    // The skipped stage follows from the clear level, not from g_level. In the extra chapter,
    // clear level 16 lets stage 17 be skipped, while 17 would mean stage 18, the last, and
    // returns.
    const int skipped = getClearLevel(g_chapter) + 1;
    // The last stage of a chapter is never skipped.
    if (skipped >= getStageCount(g_chapter))
        return;
    // The skip mark and the clear level are one step: never one without the other.
    const std::string giveup = getGiveupKey(g_chapter, skipped);
    // The key is a named string, so its characters outlast the call even if the entries only refer
    // to them.
    const engine::KeyValueStore::IntEntry skip[] = { { giveup, 1 }, { getClearKey(g_chapter), skipped } };
    store().setInts(skip);
    g_level = skipped;
}

void GGameProgress::finishTutorial()
{
    g_level = 1;
    // Playing the tutorial again never takes a player's stages away.
    if (store().getInt(KEY_CLEAR_LEVEL, -1) < 0)
        store().setInt(KEY_CLEAR_LEVEL, 0);
}

void GGameProgress::startStage(int stage)
{
    // The chapter is stored here and not when it is selected, so looking at the other chapter does
    // not change where the next start begins.
    store().setInt(KEY_CURRENT_CHAPTER, g_chapter);
    g_level = stage;
}

void GGameProgress::selectChapter(int chapter)
{
    g_chapter = chapter == kExtraChapter ? kExtraChapter : kMainChapter;
    // The clear level reads an absent key as 0, so selecting the main chapter leads to stage 1 and
    // not to the tutorial.
    g_level = std::max(levelAfter(g_chapter, getClearLevel(g_chapter)), 1);
}

void GGameProgress::changeLanguage(int language)
{
    setGameLanguage(language);
    store().setInt(KEY_CURRENT_LANGUAGE, language);
}

bool GGameProgress::isSoundOn() { return store().getBool(KEY_SOUND_ON, true); }

void GGameProgress::setSoundOn(bool on) { store().setBool(KEY_SOUND_ON, on); }

bool GGameProgress::isExtraGuideShown() { return store().getBool(KEY_EXTRA_GUIDE, false); }

void GGameProgress::setExtraGuideShown() { store().setBool(KEY_EXTRA_GUIDE, true); }

bool GGameProgress::isAllClearShown() { return store().getBool(KEY_ALLCLEAR_MSG, false); }

void GGameProgress::setAllClearShown() { store().setBool(KEY_ALLCLEAR_MSG, true); }

int GGameProgress::getTrophyState(int index) { return store().getInt(getTrophyKey(index), kTrophyNotEarned); }

bool GGameProgress::awardTrophy(int index)
{
    // A trophy already seen stays seen; only one not yet earned becomes new.
    if (getTrophyState(index) != kTrophyNotEarned)
        return false;
    storeNewTrophy(index);
    return true;
}

bool GGameProgress::recordRemainItems(int count)
{
    if (count <= 0 || count <= getRemainItems())
        return false;
    store().setInt(KEY_REMAIN_ITEMS, count);
    // This bypasses awardTrophy() on purpose of the rule that each record counts: with 3 stored, 3
    // is refused, while 4 turns even a seen trophy new and tells the observer again.
    storeNewTrophy(kTrophyCount - 1);
    return true;
}

int GGameProgress::getRemainItems() { return store().getInt(KEY_REMAIN_ITEMS, 0); }

bool GGameProgress::hasNewTrophy()
{
    for (int index = 0; index < kTrophyCount; ++index)
        if (getTrophyState(index) == kTrophyNew)
            return true;
    return false;
}

// An empty function turns the notice off, as it is tested before each call.
void GGameProgress::setTrophyObserver(TrophyObserver observer) { trophyObserver() = std::move(observer); }

void GGameProgress::setTrophySeen(int index)
{
    // The check keeps a trophy that was not earned from being marked as seen.
    if (getTrophyState(index) == kTrophyNew)
        store().setInt(getTrophyKey(index), kTrophySeen);
}

} // namespace DenGame
