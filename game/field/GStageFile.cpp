// Reading a stage from the data folder or from its stand-in file.
#include "field/GStageFile.h"

#include "engine/resource/DataFolder.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace DenGame {
namespace {

struct StageOverride {
    int chapter = 0;
    int level = 0;
    std::filesystem::path file;
};

std::optional<StageOverride>& stageOverride()
{
    static std::optional<StageOverride> current;
    return current;
}

// The pointer leads into the static slot, so it must not be kept across a call of
// setStageFileOverride.
const StageOverride* overrideFor(int chapter, int level)
{
    const auto& current = stageOverride();
    return current && current->chapter == chapter && current->level == level ? &*current : nullptr;
}

// No value means that the file could not be opened; an empty file gives an empty string.
std::optional<std::string> readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string stageFileName(int chapter, int level)
{
    return "stage/stage" + std::to_string(chapter) + "_" + std::to_string(level) + ".json";
}

void setStageFileOverride(int chapter, int level, const std::filesystem::path& file)
{
    if (file.empty())
        stageOverride().reset();
    else
        stageOverride() = StageOverride { chapter, level, file };
}

std::string stageFileSource(int chapter, int level)
{
    if (const StageOverride* stand = overrideFor(chapter, level))
        return stand->file.string();
    return stageFileName(chapter, level);
}

bool stageFileExists(int chapter, int level)
{
    if (const StageOverride* stand = overrideFor(chapter, level))
        return std::filesystem::exists(stand->file);
    return engine::DataFolder::exists(stageFileName(chapter, level));
}

bool loadStageFile(int chapter, int level, StageFieldContent& content, std::array<int, 2>& pillar,
    std::array<int, 2>& pillarIndex, float& minScale, float& maxScale)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    if (const StageOverride* stand = overrideFor(chapter, level)) {
        const auto text = readFile(stand->file);
        // The text is parsed only if the file could be read; otherwise the result is false and the
        // centre is not called.
        return text && center.loadStageText(*text, content, pillar, pillarIndex, minScale, maxScale);
    }
    return center.loadStageData(chapter, level, content.traps, content.decorations, content.playerItems,
        content.leftWall, content.rightWall, pillar, pillarIndex, minScale, maxScale);
}

} // namespace DenGame
