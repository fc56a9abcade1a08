// Writing output files safely: into a temporary beside the target, renamed into place when whole.
#pragma once

#include "Picture.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace assetgen {

// Writes the bytes to `path` (creating its folder); false and a message on stderr on failure.
// A failed write leaves any earlier file at `path` untouched.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The picture as PNG bytes: 8-bit RGBA, straight alpha, no time or text chunks.
[[nodiscard]] std::string encodePng(const Picture& picture);

// encodePng + writeFileAtomically.
[[nodiscard]] bool writePng(const std::filesystem::path& path, const Picture& picture);

} // namespace assetgen
