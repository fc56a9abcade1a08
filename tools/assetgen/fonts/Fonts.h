// The game's fonts: TrueType files copied from the system's font packages (with their
// licences) and the two bitmap number fonts baked from one of them.
#pragma once

#include <filesystem>

namespace assetgen {

// Writes "locale/fonts/en/*", "locale/fonts/kr/*", "level_numbers.fnt" and "duration_numbers.fnt"
// with their pages; false (after naming each file that failed on stderr) when any could not be made.
bool generateFonts(const std::filesystem::path& dataDir);

} // namespace assetgen
