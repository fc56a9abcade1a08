// Every sound of the game, synthesised and encoded into the data folder's "sounds/" folder.
#pragma once

#include <filesystem>

namespace assetgen {

// Writes every sound file; false (after naming each file that failed on stderr) when any
// could not be made or written.
bool generateSounds(const std::filesystem::path& dataDir);

} // namespace assetgen
