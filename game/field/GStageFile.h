// Where the play field reads a stage: "stage/stage<chapter>_<level>.json" in the data folder,
// or a file on disk that stands in for one stage (so stage writers can play their own files).
#pragma once

#include "stage/GStageInfoCenter.h"

#include <array>
#include <filesystem>
#include <string>

namespace DenGame {

// "stage/stage<chapter>_<level>.json".
[[nodiscard]] std::string stageFileName(int chapter, int level);

// From now on the stage chapter:level is read from `file`; an empty path ends the stand-in.
void setStageFileOverride(int chapter, int level, const std::filesystem::path& file);

// The file the stage is read from, for messages: the stand-in's path or the data folder name.
[[nodiscard]] std::string stageFileSource(int chapter, int level);

// Whether there is a file to read the stage from (it may still fail to load).
[[nodiscard]] bool stageFileExists(int chapter, int level);

// Reads the stage into the information centre, as loadStageData does. False, with the centre
// unchanged, when the file is missing or cannot be loaded.
bool loadStageFile(int chapter, int level, StageFieldContent& content, std::array<int, 2>& pillar,
    std::array<int, 2>& pillarIndex, float& minScale, float& maxScale);

} // namespace DenGame
