// Entry point of the picture side of the generator: every atlas and image file, in parallel.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct PictureOptions {
    std::filesystem::path dataDir; // output: the build's data folder
    std::filesystem::path sourceDir; // input: the source tree's data folder (art/, stage/)
    std::filesystem::path contactDir; // when not empty, one review sheet per job goes here
    std::vector<std::string> only; // when not empty, only the jobs of these names
    unsigned threads = 0; // 0: one per hardware thread
};

// False when any picture could not be made (each failure is reported on stderr by name).
[[nodiscard]] bool generatePictures(const PictureOptions& options);

// Names of all picture jobs (atlas names, and the names of the plain-file groups).
[[nodiscard]] std::vector<std::string> pictureJobNames();

} // namespace assetgen
