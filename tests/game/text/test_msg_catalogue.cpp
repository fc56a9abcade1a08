// The message catalogue: every text the game asks for exists in each language and fits where
// it is shown; switching languages; malformed message files give empty texts, never a stop.
#include "support/DataRoot.h"
#include "support/TempDataFolder.h"

#include "app/GGlobals.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DenGame;

namespace {

// Ties a language setting to the folder of its texts and the folder of its fonts. The two can
// differ: Russian has its own texts but takes the English fonts.
struct Language {
    int value;
    const char* folder;
    const char* fontFolder;
};
// The order matters: the translation test picks Korean and Russian as entries 1 and 2.
constexpr Language kLanguages[] = { { kLanguageEnglish, "en", "en" }, { kLanguageKorean, "kr", "kr" },
    { kLanguageRussian, "ru", "en" } };

// Every key the game shows, by section.
std::vector<std::pair<std::string, std::string>> gameKeys()
{
    // Leaves out p18 and p27 to p29, which gives 29 play keys and 21 once keys, 50 in all. A new
    // text has to be added here to be checked for presence and translation, and in kRooms to be
    // checked for size.
    std::vector<std::pair<std::string, std::string>> keys;
    for (int p = 1; p <= 33; ++p)
        if (p != 18 && (p < 27 || p > 29))
            keys.emplace_back("play_msg", "p" + std::to_string(p));
    for (int f = 1; f <= 21; ++f)
        keys.emplace_back("once_msg", "f" + std::to_string(f));
    return keys;
}

// Starts and ends each test with no catalogue and with English set, since both the singleton and
// the language are global and would otherwise carry over into the next test. It loads nothing
// itself; a test loads the sections it needs.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GMsgCenter::release();
        setGameLanguage(kLanguageEnglish);
    }
    void TearDown() override
    {
        GMsgCenter::release();
        setGameLanguage(kLanguageEnglish);
    }
    static GMsgCenter& catalogue() { return *GMsgCenter::getInstance(); }
    static void loadBoth()
    {
        catalogue().loadMessageData("play_msg");
        catalogue().loadMessageData("once_msg");
    }
};

// Reads the game's real message files and fonts through the data root. Tests on the plain
// CatalogueTest write small files of their own instead.
class GameTexts : public CatalogueTest {
    support::DataRoot m_root { BRUSHTRAIL_TEST_DATA };
};

TEST_F(GameTexts, EveryKeyHasATextInEveryLanguage)
{
    for (const Language& language : kLanguages) {
        // A section already loaded is not read again, so the catalogue is dropped before each
        // language; loadBoth() then reads the new language's file.
        GMsgCenter::release();
        setGameLanguage(language.value);
        // The path follows from the language setting alone and is right before anything has been
        // loaded.
        EXPECT_EQ(GMsgCenter::messageFile(), std::string("locale/text/") + language.folder + "/gamemsg.json");
        loadBoth();
        for (const auto& [section, key] : gameKeys())
            EXPECT_FALSE(catalogue().getMsg(section.c_str(), key.c_str()).empty())
                << language.folder << " " << section << " " << key;
    }
}

TEST_F(GameTexts, KoreanAndRussianAreTranslationsNotCopies)
{
    // Holds the English texts in the order of gameKeys(). The later loops walk the same list, so
    // the index i pairs each translation with its original.
    std::vector<std::string> english;
    loadBoth();
    for (const auto& [section, key] : gameKeys())
        english.push_back(catalogue().getMsg(section.c_str(), key.c_str()));
    for (const Language& language : { kLanguages[1], kLanguages[2] }) {
        GMsgCenter::release();
        setGameLanguage(language.value);
        loadBoth();
        std::size_t i = 0;
        for (const auto& [section, key] : gameKeys()) {
            const std::string text = catalogue().getMsg(section.c_str(), key.c_str());
            // GoogleTest evaluates each argument of a check once, so the increment inside it moves
            // on by exactly one text per key.
            EXPECT_NE(text, english[i++]) << language.folder << " " << key;
            // Every translated text carries letters of its own script (Hangul or Cyrillic).
            const std::u32string letters = engine::text::decodeUtf8(text);
            // One letter of the script is enough, so Latin words and digits may stand in a
            // translation. This catches an English text that was altered a little, which the
            // comparison above would let through. The ranges are code points, so the UTF-8 bytes
            // are decoded first.
            const bool ownScript = std::any_of(letters.begin(), letters.end(), [&](char32_t c) {
                return language.value == kLanguageKorean ? (c >= 0xAC00 && c <= 0xD7A3) : (c >= 0x400 && c <= 0x4FF);
            });
            EXPECT_TRUE(ownScript) << language.folder << " " << key;
        }
    }
}

// Where a text is shown: the room its lines have (box less the margins), its font and size, and
// the distance between its lines (0: the font's own, plus `spacing`).
struct Room {
    // Keys listed together share the box, font and size of the whole entry.
    std::vector<std::string> keys;
    const char* font;
    float size;
    float width;
    float height;
    float lineHeight = 0;
    float spacing = 0;
    // Only in this language ("" for all).
    std::string onlyIn {};
    std::string notIn {};
};

// Balloons keep 12 points free on each side; tutorial pages hold the text right of the presenter
// and above the page button.
const std::vector<Room> kRooms = {
    { { "p1" }, "fontr1.ttf", 25, 370 - 24, 100 - 16, 30, 0, "", "kr" },
    { { "p1" }, "fontr1.ttf", 25, 280 - 24, 100 - 16, 30, 0, "kr" },
    { { "p2" }, "fontr1.ttf", 25, 370 - 24, 100 - 16, 30, 0, "", "kr" },
    { { "p2" }, "fontr1.ttf", 25, 270 - 24, 100 - 16, 30, 0, "kr" },
    { { "p3" }, "fontr1.ttf", 24, 160 - 24, 70 - 8, 29 },
    { { "p4" }, "fontr1.ttf", 25, 350 - 24, 135 - 16, 30 },
    { { "p5" }, "fontr1.ttf", 25, 370 - 24, 135 - 16, 30, 0, "", "kr" },
    { { "p5" }, "fontr1.ttf", 25, 400 - 24, 100 - 16, 30, 0, "kr" },
    { { "p6" }, "fontb1.ttf", 35, 480, 130 },
    { { "p7", "p10" }, "fontr1.ttf", 30, 510, 125, 37 },
    { { "p8" }, "fontr1.ttf", 30, 510, 120, 37 },
    { { "p9" }, "fontr1.ttf", 30, 510, 155, 37 },
    { { "p11" }, "fontr1.ttf", 30, 510, 125, 37 },
    { { "p30" }, "fontr1.ttf", 26, 540, 160, 33 },
    { { "p31" }, "fontr1.ttf", 26, 570, 160, 33 },
    { { "p12" }, "fontb1.ttf", 35, 480, 150 },
    { { "p13" }, "fontb1.ttf", 26, 500, 170, 0, 4 },
    { { "p14" }, "fontb1.ttf", 30, 1000, 200 },
    { { "p15", "p16" }, "fontr1.ttf", 18, 380, 260, 24 },
    { { "p17" }, "fontr1.ttf", 18, 1000, 40 },
    { { "p19", "p20", "p22", "p23", "p24", "p25", "p26" }, "fontb1.ttf", 24, 360, 40 },
    { { "p21" }, "fontb1.ttf", 24, 400, 40, 0, 0, "", "ru" },
    { { "p21" }, "fontb1.ttf", 20, 400, 40, 0, 0, "ru" },
    { { "p32" }, "fontb1.ttf", 24, 430, 170, 0, 4 },
    { { "p33" }, "fontr1.ttf", 24, 510 - 24, 230 - 16, 29 },
    { { "f1", "f2", "f3", "f4" }, "fontb1.ttf", 21, 1100, 60, 28 },
    { { "f5", "f6", "f7" }, "fontr1.ttf", 30, 500, 160, 37 },
    { { "f8", "f11", "f12", "f13", "f16", "f19", "f20", "f21" }, "fontr1.ttf", 30, 520, 150, 37 },
    { { "f14", "f15" }, "fontr1.ttf", 30, 600, 160, 37 },
    { { "f17" }, "fontr1.ttf", 30, 480, 120, 37 },
    { { "f9" }, "fontr1.ttf", 25, 340 - 24, 110 - 16, 30, 0, "en" },
    { { "f9" }, "fontr1.ttf", 25, 260 - 24, 60 - 8, 30, 0, "", "en" },
    { { "f10" }, "fontr1.ttf", 25, 410 - 24, 100 - 16, 30, 0, "en" },
    { { "f10" }, "fontr1.ttf", 25, 330 - 24, 100 - 16, 30, 0, "", "en" },
    { { "f18" }, "fontr1.ttf", 25, 400 - 24, 125 - 16, 30 },
};

// Lays out each text with the font and line distance of its entry and compares the result with the
// room, without drawing anything. The text of p3, for instance, has 160 - 24 = 136 points across
// and 70 - 8 = 62 down. A change to a balloon's size or font in the game must be repeated in
// kRooms, or this measures against the old box.
TEST_F(GameTexts, EachTextFitsWhereItIsShownInItsOwnFont)
{
    for (const Language& language : kLanguages) {
        GMsgCenter::release();
        setGameLanguage(language.value);
        loadBoth();
        for (const Room& room : kRooms) {
            // An entry is skipped when it belongs to another language or shuts out this one. Such
            // entries come in pairs that together cover the three languages: p21 is measured at
            // size 20 in Russian and at 24 in the other two.
            if ((!room.onlyIn.empty() && room.onlyIn != language.folder) || room.notIn == language.folder)
                continue;
            const std::string fontFile = GLabelUtil::fontPath(room.font);
            ASSERT_EQ(fontFile, std::string("locale/fonts/") + language.fontFolder + "/" + room.font);
            // The size is part of loading, so each entry loads its font once and uses it for all
            // its keys.
            auto font = engine::text::Font::load(fontFile, room.size);
            // A fatal check, because the font is dereferenced for the layout below.
            ASSERT_TRUE(font) << fontFile;
            for (const std::string& key : room.keys) {
                // The first letter of the key decides the section: f keys are in once_msg, p keys
                // in play_msg.
                const char* section = key[0] == 'f' ? "once_msg" : "play_msg";
                const std::string text = catalogue().getMsg(section, key.c_str());
                const auto layout = engine::text::layoutText(
                    *font, engine::text::decodeUtf8(text), { engine::TextAlign::Center, room.lineHeight, room.spacing });
                // Not fatal, so a single run lists each text that is too large, with its language
                // and key.
                EXPECT_LE(layout.width, room.width) << language.folder << " " << key << ": " << text;
                EXPECT_LE(layout.height, room.height) << language.folder << " " << key << ": " << text;
            }
        }
    }
}

TEST_F(GameTexts, SwitchingToKoreanChangesTextsAndFontFolder)
{
    catalogue().loadMessageData("play_msg");
    // Kept as a copy, since the catalogue is emptied before the comparison.
    const std::string english = catalogue().getMsg("play_msg", "p14");
    EXPECT_EQ(GLabelUtil::fontPath("fontb1.ttf"), "locale/fonts/en/fontb1.ttf");
    EXPECT_FALSE(catalogue().loadMessageData("play_msg")) << "a loaded section is not read again";

    setGameLanguage(kLanguageKorean);
    // Empties what was loaded in English, so that the next load reads the section again, this time
    // from the Korean file.
    catalogue().clear();
    EXPECT_EQ(catalogue().getMsg("play_msg", "p14"), "") << "nothing is loaded after clear()";
    EXPECT_TRUE(catalogue().loadMessageData("play_msg"));
    EXPECT_NE(catalogue().getMsg("play_msg", "p14"), english);
    EXPECT_FALSE(catalogue().getMsg("play_msg", "p14").empty());
    EXPECT_EQ(GLabelUtil::fontPath("fontb1.ttf"), "locale/fonts/kr/fontb1.ttf");

    setGameLanguage(kLanguageRussian);
    // Text and font folders are chosen separately, and both follow the setting without a load.
    EXPECT_EQ(GMsgCenter::textFolder(), "ru");
    EXPECT_EQ(GLabelUtil::fontPath("fontr1.ttf"), "locale/fonts/en/fontr1.ttf") << "Russian uses the en fonts";
}

TEST_F(CatalogueTest, SectionsLoadOneByOneAndGoAgain)
{
    support::TempDataFolder data;
    // The file holds p14 twice to settle which value counts, and a p3 in play_msg only, to show
    // that a lookup in once_msg does not find it there.
    data.write("locale/text/en/gamemsg.json",
        R"({"play_msg": {"p14": "first", "p14": "second", "p3": "busy"}, "once_msg": {"f1": "once"}})");
    EXPECT_EQ(catalogue().getMsg("play_msg", "p14"), "") << "before the section is loaded";
    EXPECT_TRUE(catalogue().loadMessageData("play_msg"));
    EXPECT_EQ(catalogue().getMsg("play_msg", "p14"), "first") << "the first of two equal keys wins";
    EXPECT_EQ(catalogue().getMsg("once_msg", "f1"), "") << "only the section asked for is read";
    EXPECT_TRUE(catalogue().loadMessageData("once_msg"));
    EXPECT_EQ(catalogue().getMsg("once_msg", "f1"), "once");
    EXPECT_EQ(catalogue().getMsg("once_msg", "p3"), "") << "keys are looked up in their own section";
    // Removing one section leaves the other loaded, which the f1 lookup confirms.
    catalogue().removeMessageData("play_msg");
    EXPECT_EQ(catalogue().getMsg("play_msg", "p3"), "");
    EXPECT_EQ(catalogue().getMsg("once_msg", "f1"), "once");
}

struct MalformedCase {
    const char* name;
    // Written to the message file byte for byte, so it need not be valid JSON or valid UTF-8.
    std::string file;
    // What "p3" and "p14" read afterwards.
    std::string p3;
    std::string p14;
};

class MalformedFile : public CatalogueTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFile, GivesEmptyTextsForWhatIsMalformed)
{
    support::TempDataFolder data;
    data.write("locale/text/en/gamemsg.json", GetParam().file);
    // The load reports true for each of these files. The result says that the section was taken
    // up, not that any text was found in it.
    EXPECT_TRUE(catalogue().loadMessageData("play_msg"));
    EXPECT_EQ(catalogue().getMsg("play_msg", "p3"), GetParam().p3);
    EXPECT_EQ(catalogue().getMsg("play_msg", "p14"), GetParam().p14);
}

// Damage stays as local as it can. A number or an object in place of p3 costs only p3, and p14
// still reads "locked"; a key with a bad byte is passed over, and the sound p3 after it still
// counts. A wrong shape at the top or for the whole section leaves both texts empty. The two UTF-8
// cases use ordinary literals because a raw string would not turn \x into a byte.
INSTANTIATE_TEST_SUITE_P(Files, MalformedFile,
    ::testing::Values(MalformedCase { "missing", "", "", "" }, MalformedCase { "not_json", "{\"play_msg\": {", "", "" },
        MalformedCase { "array_at_top", R"([{"play_msg": {"p3": "busy"}}])", "", "" },
        MalformedCase { "string_section", R"({"play_msg": "p3"})", "", "" },
        MalformedCase { "array_section", R"({"play_msg": ["p3", "busy"]})", "", "" },
        MalformedCase { "number_value", R"({"play_msg": {"p3": 3, "p14": "locked"}})", "", "locked" },
        MalformedCase { "object_value", R"({"play_msg": {"p3": {"a": "b"}, "p14": "locked"}})", "", "locked" },
        MalformedCase { "invalid_utf8", "{\"play_msg\": {\"p3\": \"bad \xC0\xAF\", \"p14\": \"locked\"}}", "", "locked" },
        MalformedCase { "invalid_utf8_key", "{\"play_msg\": {\"p3\xFF\": \"x\", \"p3\": \"busy\"}}", "busy", "" },
        MalformedCase { "no_such_section", R"({"once_msg": {"p3": "busy"}})", "", "" }),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CatalogueTest, ShownTextsAreReportedWithTheirLanguageFolder)
{
    support::TempDataFolder data;
    data.write("locale/text/ru/gamemsg.json", R"({"play_msg": {"p3": "Подожди"}})");
    setGameLanguage(kLanguageRussian);
    catalogue().loadMessageData("play_msg");
    std::vector<std::string> shown;
    // The observer writes into the local vector, so it is taken out again before the vector goes
    // out of scope.
    GMsgCenter::setShownObserver([&](const std::string& section, const std::string& key, const std::string& folder,
                                     const std::string& text) { shown.push_back(section + " " + key + " " + folder + " " + text); });
    EXPECT_EQ(catalogue().getMsg("play_msg", "p3"), "Подожди");
    EXPECT_TRUE(shown.empty()) << "a plain lookup shows nothing";
    // getShownMsg() returns the same text as getMsg() but also reports it. Code that puts a text
    // on screen has to use this one for the observer to hear of it.
    EXPECT_EQ(catalogue().getShownMsg("play_msg", "p3"), "Подожди");
    GMsgCenter::setShownObserver({});
    EXPECT_EQ(shown, std::vector<std::string> { "play_msg p3 ru Подожди" });
}

} // namespace
