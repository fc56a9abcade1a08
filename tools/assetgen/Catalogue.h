// Every picture output of the generator: the atlases the game loads and the plain image files,
// each made by one job that fills a set of named pictures.
#pragma once

#include "Atlas.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct PictureJob {
    enum class Kind {
        Atlas, // the pictures become the frames of "<name>.plist" / "<name>.png"
        Files // each picture is written untrimmed to the data path it is named by
    };
    std::string name;
    Kind kind = Kind::Atlas;
    std::function<void(Atlas&)> fill;
    // Every frame that does not tile must hold its whole drawing with a margin (checked).
    bool framesHoldTheirDrawing = false;
};

// All jobs, the largest first. `stageFolder` holds the stage files the thumbnails are drawn from.
[[nodiscard]] std::vector<PictureJob> pictureJobs(const std::filesystem::path& stageFolder);

// Runs one job into `dataDir`; false (after a message naming the asset) on failure. With
// `contactDir` not empty, also writes the job's contact sheet there.
[[nodiscard]] bool runPictureJob(
    const PictureJob& job, const std::filesystem::path& dataDir, const std::filesystem::path& contactDir);

} // namespace assetgen
