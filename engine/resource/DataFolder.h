// The folder of packaged data (stages, texts, pictures, sounds) and whole-file reads from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every data path in the engine and the game is relative to this root ("stage/stage1_1.json").
// Paths that are absolute or climb out of the root with ".." are refused with a log line.
class DataFolder {
public:
    // The root in use: defaultRoot() until setRoot is called.
    [[nodiscard]] static const std::filesystem::path& root();
    static void setRoot(std::filesystem::path root);
    // $BRUSHTRAIL_DATA when set, else the data folder the build was configured with when it
    // exists, else "data" beside the executable or beside its folder when it exists, else ./data.
    [[nodiscard]] static std::filesystem::path defaultRoot();

    // The file's place on disk; empty (and a log line) for a path that leaves the root.
    [[nodiscard]] static std::optional<std::filesystem::path> fullPath(std::string_view relative);
    // True when the path names a regular file inside the root. Logs nothing.
    [[nodiscard]] static bool exists(std::string_view relative);
    // The whole file; empty (and a log line) when it is missing, unreadable or outside the root.
    [[nodiscard]] static std::optional<std::string> readText(std::string_view relative);
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> readBytes(std::string_view relative);
    // At most `count` bytes from the start of the file (for reading headers); empty as readBytes.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> readPrefix(std::string_view relative, std::size_t count);

    // "atlas/a.plist" + "a.png" -> "atlas/a.png": a file named by another file, beside it.
    [[nodiscard]] static std::string sibling(std::string_view relativeFile, std::string_view name);
};

} // namespace engine
