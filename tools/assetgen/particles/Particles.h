// The particle effects of the game: Particle Designer files with their textures beside them.
#pragma once

#include <filesystem>

namespace assetgen {

// Writes "fireworks.plist", "particle_torch.plist", "particle_flame.plist" and
// "particle_explosion_fragment.plist" with their PNG textures; false (after naming each file
// that failed on stderr) when any could not be written.
bool generateParticles(const std::filesystem::path& dataDir);

} // namespace assetgen
