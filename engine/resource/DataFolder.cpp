// Data-folder lookup: where the root is, and safe reads of files below it.
#include "engine/resource/DataFolder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {
namespace {
constexpr std::string_view kTag = "data";

std::filesystem::path& rootStorage()
{
    static std::filesystem::path root = DataFolder::defaultRoot();
    return root;
}

// The path below the root, or empty when it is absolute or climbs out with "..".
std::optional<std::filesystem::path> normalizedInside(std::string_view relative)
{
    if (relative.empty() || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path path{std::string(relative)};
    if (path.has_root_path())
        return std::nullopt;
    auto normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..")
        return std::nullopt;
    return normal;
}

template <class Container>
std::optional<Container> readFile(std::string_view relative, std::size_t limit)
{
    const auto full = DataFolder::fullPath(relative);
    if (!full)
        return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*full, error)) {
        log::warning(kTag, "no file '" + std::string(relative) + "' in " + DataFolder::root().string());
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    Container bytes;
    std::array<char, 1 << 16> chunk;
    while (in && bytes.size() < limit) {
        const auto want = std::min(chunk.size(), limit - bytes.size());
        in.read(chunk.data(), static_cast<std::streamsize>(want));
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + in.gcount());
    }
    if (in.bad() || (!in && !in.eof())) {
        log::warning(kTag, "cannot read '" + std::string(relative) + "'");
        return std::nullopt;
    }
    return bytes;
}
} // namespace

std::filesystem::path DataFolder::defaultRoot()
{
    if (const char* env = std::getenv("BRUSHTRAIL_DATA"); env && *env)
        return env;
    std::error_code error;
#ifdef BRUSHTRAIL_CONFIGURED_DATA
    // The folder the build was configured with, where it exists: a build folder may hold CMake's
    // own "data" folder and no data at all (the sanitizer build reads the normal build's).
    if (std::filesystem::is_directory(BRUSHTRAIL_CONFIGURED_DATA, error))
        return BRUSHTRAIL_CONFIGURED_DATA;
#endif
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Beside the executable (an installed game), or beside its folder (a build folder keeps
        // programs in subfolders and the data in data/).
        for (const auto& folder : {exe.parent_path(), exe.parent_path().parent_path()}) {
            auto beside = folder / "data";
            if (std::filesystem::is_directory(beside, error))
                return beside;
        }
    }
    return std::filesystem::current_path(error) / "data";
}

const std::filesystem::path& DataFolder::root() { return rootStorage(); }

void DataFolder::setRoot(std::filesystem::path root) { rootStorage() = std::move(root); }

std::optional<std::filesystem::path> DataFolder::fullPath(std::string_view relative)
{
    auto inside = normalizedInside(relative);
    if (!inside) {
        log::warning(kTag, "refusing path '" + std::string(relative) + "' outside the data folder");
        return std::nullopt;
    }
    return root() / *inside;
}

bool DataFolder::exists(std::string_view relative)
{
    const auto inside = normalizedInside(relative);
    std::error_code error;
    return inside && std::filesystem::is_regular_file(root() / *inside, error);
}

std::optional<std::string> DataFolder::readText(std::string_view relative)
{
    return readFile<std::string>(relative, std::string().max_size());
}

std::optional<std::vector<std::uint8_t>> DataFolder::readBytes(std::string_view relative)
{
    return readFile<std::vector<std::uint8_t>>(relative, std::vector<std::uint8_t>().max_size());
}

std::optional<std::vector<std::uint8_t>> DataFolder::readPrefix(std::string_view relative, std::size_t count)
{
    return readFile<std::vector<std::uint8_t>>(relative, count);
}

std::string DataFolder::sibling(std::string_view relativeFile, std::string_view name)
{
    const std::filesystem::path folder = std::filesystem::path(std::string(relativeFile)).parent_path();
    return (folder / std::string(name)).lexically_normal().generic_string();
}

} // namespace engine
