// Every file name the game uses resolves in the build's data folder: pictures to an atlas frame or
// an image file, atlases and particle files and bitmap fonts to files that load, sounds and fonts
// to real files.
#include "GeneratedData.h"

#include "engine/core/Log.h"
#include "engine/resource/BitmapFont.h"
#include "engine/resource/DataFolder.h"
#include "engine/resource/ParticleDescription.h"
#include "engine/resource/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using assettest::kAtlases;

// How each name with a number in it is filled: the variants stage files and the game use.
struct Range {
    // Both ends are included: { 1, 13 } stands for thirteen names and { 2, 7 } for six, starting
    // at 2.
    int first;
    int last;
};
// The key is the whole pattern as the list of names spells it, since expand() looks it up by exact
// match. Each key needs a "%d" for fill() to replace. Widening a range makes the test demand more
// pictures; narrowing it silently drops some from the check.
const std::map<std::string, Range> kNumbered = {
    { "ani_flame%d.png", { 1, 13 } },
    { "ani_flame_fox%d.png", { 1, 4 } },
    { "effect_explosion_mark%d.png", { 1, 4 } },
    { "fragment_gunpowderpiece%d.png", { 1, 4 } },
    { "fragment_stone%d.png", { 1, 5 } },
    { "fragment_wood_branch%d.png", { 1, 6 } },
    { "fragment_woodpiece%d.png", { 1, 6 } },
    { "hint_indicator%d.png", { 1, 4 } },
    { "hint_step%d.png", { 1, 4 } },
    { "item_air_blocker_fragment%d.png", { 2, 7 } },
    { "item_air_blocker_tube%d.png", { 1, 2 } },
    { "map_thumbnail_circle%d.png", { 1, 2 } },
    { "stage_bg%d.png", { 1, 2 } },
    { "stage_number%d.png", { 0, 9 } },
    { "stage_sealed%d.png", { 1, 2 } },
    { "treasure_crystal%d.png", { 1, 4 } },
    // Stage-file variants: walls, columns, traps, floors, decorations, obstacles.
    { "lower_flame%d.png", { 1, 4 } },
    { "lower_flame%d_hole1.png", { 1, 4 } },
    { "lower_flame%d_hole2.png", { 1, 4 } },
    { "lower_hole%d.png", { 1, 4 } },
    { "lower_hole%d_airmattress.png", { 1, 4 } },
    { "lower_hole%d_block.png", { 1, 4 } },
    { "lower_ice%d.png", { 1, 4 } },
    { "lower_normal%d.png", { 1, 4 } },
    { "lower_switch_link%d.png", { 1, 4 } },
    { "lower_switch_off%d.png", { 1, 4 } },
    { "lower_teleport%d.png", { 1, 4 } },
    { "lower_teleport%d_mark1.png", { 1, 4 } },
    { "lower_teleport%d_mark2.png", { 1, 4 } },
    { "obstacle_gunpowder%d.png", { 1, 4 } },
    { "obstacle_laser_linker%d.png", { 1, 4 } },
    { "obstacle_laser_linker%d_cap.png", { 1, 4 } },
    { "obstacle_metalblock%d.png", { 1, 4 } },
    { "obstacle_pillar%d.png", { 1, 4 } },
    { "obstacle_prism%d.png", { 1, 4 } },
    { "obstacle_rocks%d.png", { 1, 4 } },
    { "obstacle_stoneblock%d.png", { 1, 4 } },
    { "obstacle_wood%d.png", { 1, 4 } },
    { "obstacle_wood_branch%d.png", { 1, 4 } },
    { "obstacle_woodbox%d.png", { 1, 4 } },
    { "stage_column%d.png", { 1, 4 } },
    { "stage_deco_crack%d.png", { 1, 4 } },
    { "stage_deco_crack%d_freeze.png", { 1, 4 } },
    { "stage_deco_pothole%d.png", { 1, 4 } },
    { "stage_deco_pothole%d_freeze.png", { 1, 4 } },
    { "stage_deco_rock%d.png", { 1, 4 } },
    { "stage_deco_rock%d_freeze.png", { 1, 4 } },
    { "stage_deco_weed%d.png", { 1, 4 } },
    { "stage_deco_weed%d_freeze.png", { 1, 4 } },
    { "stage_wall_left_big%d.png", { 1, 4 } },
    { "stage_wall_left_small%d.png", { 1, 4 } },
    { "stage_wall_right_big%d.png", { 1, 4 } },
    { "stage_wall_right_small%d.png", { 1, 4 } },
    { "stage_walltrap_arrow_hole%d.png", { 1, 4 } },
    { "stage_walltrap_laser_hole%d.png", { 1, 4 } },
};

// Source data copied from the tree, not generated: checked by their own tests.
const std::vector<std::string> kSourceData = { "stage/stage%d_%d.json", "locale/text/%s/gamemsg.json" };

// Replaces the first "%d" only, so "ani_flame%d.png" with 13 gives "ani_flame13.png". The pattern
// must contain one: otherwise find() returns npos and replace() throws std::out_of_range.
std::string fill(const std::string& pattern, int n)
{
    std::string out = pattern;
    out.replace(out.find("%d"), 2, std::to_string(n));
    return out;
}

// The names a listed name stands for; false when the list holds a pattern this test cannot fill.
bool expand(const std::string& name, std::vector<std::string>& out)
{
    // A name without a percent sign stands for itself alone.
    if (name.find('%') == std::string::npos) {
        out.push_back(name);
        return true;
    }
    if (const auto it = kNumbered.find(name); it != kNumbered.end()) {
        for (int n = it->second.first; n <= it->second.last; ++n) {
            out.push_back(fill(name, n));
        }
        return true;
    }
    // Here the number follows a kind of decoration that the pattern leaves out, so a plain range
    // cannot fill it. Four kinds times four variants give 16 names, from
    // "stage_deco_weed1_freeze.png" to "stage_deco_rock4_freeze.png".
    if (name == "%d_freeze.png") { // the frozen twins of the floor decorations
        for (const char* kind : { "weed", "crack", "pothole", "rock" }) {
            for (int n = 1; n <= 4; ++n) {
                out.push_back(std::string("stage_deco_") + kind + std::to_string(n) + "_freeze.png");
            }
        }
        return true;
    }
    if (name == "%s%d.png") { // fox animation prefixes and the switch pictures
        // Each prefix is paired with its number of frames, counted from 1: { "fox_run_front", 5 }
        // gives "fox_run_front1.png" to "fox_run_front5.png". The table yields 34 names in all.
        const std::pair<const char*, int> prefixes[] = { { "fox_front_stand", 2 }, { "fox_back_stand", 2 },
            { "fox_run_front", 5 }, { "fox_run_back", 5 }, { "fox_front_falling", 2 }, { "fox_back_falling", 2 },
            { "fox_front_pumping", 2 }, { "fox_back_pumping", 2 }, { "fox_front_burn", 2 }, { "fox_back_burn", 2 },
            { "lower_switch_off", 4 }, { "lower_switch_on", 4 } };
        for (const auto& [prefix, frames] : prefixes) {
            for (int n = 1; n <= frames; ++n) {
                out.push_back(prefix + std::to_string(n) + ".png");
            }
        }
        return true;
    }
    if (name == "stage_overview%d_%d.png") { // every stage of both chapters on the map
        // Each pair is a chapter and its number of stages, so 59 + 18 = 77 pictures are required.
        // A stage added to a chapter is covered only once its count is raised here.
        for (const auto& [chapter, stages] : { std::pair { 1, 59 }, std::pair { 2, 18 } }) {
            for (int s = 1; s <= stages; ++s) {
                out.push_back("stage_overview" + std::to_string(chapter) + "_" + std::to_string(s) + ".png");
            }
        }
        return true;
    }
    // The caller asserts on this result, so a new pattern in the list stops the test until it gets
    // a range or a case above, rather than going unchecked.
    return false;
}

std::vector<std::string> listedNames()
{
    // A file that cannot be opened yields no lines and so an empty result, which the test catches
    // by its minimum count.
    std::ifstream in(BRUSHTRAIL_ASSET_NAMES);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with '#' are not names.
        if (!line.empty() && line[0] != '#') {
            names.push_back(line);
        }
    }
    return names;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The size is compared first because the subtraction is unsigned and would wrap around for a
    // name shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isAtlas(const std::string& name)
{
    // kAtlases holds names without an extension, so the six characters of ".plist" are cut off
    // before the search. The suffix test on the left guarantees that there are six to cut.
    return endsWith(name, ".plist")
        && std::find(kAtlases.begin(), kAtlases.end(), name.substr(0, name.size() - 6)) != kAtlases.end();
}

bool startsWithBytes(const std::string& path, const std::string& magic)
{
    // The four-iterator form of std::equal also compares lengths, so a file shorter than the magic
    // fails instead of being read past its end.
    const auto bytes = engine::DataFolder::readPrefix(path, magic.size());
    return bytes && std::equal(magic.begin(), magic.end(), bytes->begin(), bytes->end());
}

// The problem with one generated name, or "" when it resolves.
std::string problemWith(const std::string& name)
{
    using engine::DataFolder;
    if (endsWith(name, ".png")) {
        // Finding a frame depends on the atlases having been loaded, which the test does before
        // its loop. Only a picture that is in no atlas has to be an image file of its own, and
        // that file must decode as well as exist.
        if (assettest::findFrame(name) != nullptr) {
            return "";
        }
        return DataFolder::exists(name) && !assettest::picture(name).empty()
            ? ""
            : "is neither an atlas frame nor a readable image file";
    }
    // Has to come before the general ".plist" case, which would try to read an atlas as a particle
    // file. Existence is enough here because the test has already required all atlases to load.
    if (isAtlas(name)) {
        return DataFolder::exists(name) ? "" : "is missing";
    }
    if (endsWith(name, ".plist")) {
        const auto particles = engine::loadParticleDescription(name);
        if (!particles) {
            return "is not a readable particle file";
        }
        // A particle file that carries its texture inside needs no separate image; any other must
        // name one that exists.
        return particles->hasEmbeddedTexture || DataFolder::exists(particles->textureFile)
            ? ""
            : "names a texture that is missing";
    }
    if (endsWith(name, ".fnt")) {
        const auto font = engine::loadBitmapFont(name);
        // A font that parses but lists no pages is rejected too, as the loop below would otherwise
        // pass it without checking anything.
        if (!font || font->pages.empty()) {
            return "is not a readable bitmap font";
        }
        for (const std::string& page : font->pages) {
            if (!DataFolder::exists(page)) {
                return "has a missing page " + page;
            }
        }
        return "";
    }
    if (endsWith(name, ".ttf")) {
        // The list gives a bare font name, and each language folder must have its own copy; the
        // first folder without it is reported.
        for (const char* folder : { "locale/fonts/en/", "locale/fonts/kr/" }) {
            if (!DataFolder::exists(folder + name)) {
                return std::string("is missing from ") + folder;
            }
        }
        return "";
    }
    if (endsWith(name, ".ogg")) {
        // Every Ogg page begins with these four bytes.
        return startsWithBytes(name, "OggS") ? "" : "is not an Ogg file";
    }
    if (endsWith(name, ".mp3")) {
        // An MP3 file starts either with an "ID3" tag or directly with a frame, whose first eleven
        // bits are all set: 0xFF, then a byte with its top three bits set. For example, 0xFB &
        // 0xE0 is 0xE0 and passes. The size is checked before any byte is indexed.
        const auto head = DataFolder::readPrefix(name, 3);
        const bool mp3 = head && head->size() == 3
            && (((*head)[0] == 'I' && (*head)[1] == 'D' && (*head)[2] == '3')
                || ((*head)[0] == 0xFF && ((*head)[1] & 0xE0) == 0xE0));
        return mp3 ? "" : "is not an MP3 file";
    }
    return "has a kind of file this test does not know";
}

TEST(AssetCoverage, EveryListedNameResolvesInTheDataFolder)
{
    const std::vector<std::string> listed = listedNames();
    // The minimum keeps an unreadable or truncated list from passing with little or nothing to
    // check.
    ASSERT_GT(listed.size(), 300u) << "cannot read the list of names at " << BRUSHTRAIL_ASSET_NAMES;
    ASSERT_TRUE(assettest::loadAllAtlases());
    engine::log::Capture quiet; // the lookups below log the files they cannot read
    std::size_t checked = 0;
    for (const std::string& entry : listed) {
        // Compared as listed, before expansion, because expand() knows neither of these patterns
        // and would fail the test.
        if (std::find(kSourceData.begin(), kSourceData.end(), entry) != kSourceData.end()) {
            continue;
        }
        std::vector<std::string> names;
        // An unknown pattern ends the test at once, while a name that does not resolve is only
        // recorded below, so one run reports all the bad names it reaches.
        ASSERT_TRUE(expand(entry, names)) << "\"" << entry << "\" has a pattern this test does not know how to fill";
        for (const std::string& name : names) {
            const std::string problem = problemWith(name);
            EXPECT_EQ(problem, "") << name << " (listed as " << entry << ")";
            ++checked;
        }
    }
    // Counts names after expansion, so it also notices when the patterns stop producing their
    // variants.
    EXPECT_GT(checked, 500u);
}

// Parses each sheet separately and compares it with its own picture, so a frame name found in two
// atlases is checked in both.
TEST(AssetCoverage, EveryAtlasFrameLiesInsideItsTexture)
{
    ASSERT_TRUE(assettest::loadAllAtlases());
    for (const std::string& atlas : kAtlases) {
        const auto text = engine::DataFolder::readText(atlas + ".plist");
        ASSERT_TRUE(text.has_value()) << atlas;
        const auto sheet = engine::parseSpriteSheet(*text, atlas + ".plist");
        ASSERT_TRUE(sheet.has_value()) << atlas;
        const engine::DecodedImage& texture = assettest::picture(atlas + ".png");
        ASSERT_FALSE(texture.empty()) << atlas;
        for (const auto& [name, frame] : sheet->frames) {
            EXPECT_EQ(frame.textureFile, atlas + ".png") << name;
            // A frame may touch the border: a right edge of 256 fits a texture 256 wide, while 257
            // does not.
            EXPECT_LE(frame.rect.maxX(), texture.width) << atlas << " / " << name;
            EXPECT_LE(frame.rect.maxY(), texture.height) << atlas << " / " << name;
            // The area stored in the atlas may be smaller than the picture's original size, but
            // never larger.
            EXPECT_LE(frame.rect.size.width, frame.originalSize.width) << name;
            EXPECT_LE(frame.rect.size.height, frame.originalSize.height) << name;
        }
    }
}

} // namespace
