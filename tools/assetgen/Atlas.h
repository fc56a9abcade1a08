// A sprite-frame atlas: named pictures trimmed, packed into one texture and written as a
// TexturePacker sprite-sheet plist (metadata format 2) beside its PNG.
#pragma once

#include "Picture.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// Where a frame landed in the texture and how it was trimmed.
struct PackedFrame {
    std::string name;
    PixelRect frame; // in the texture
    PixelRect trim; // inside the untrimmed picture, top-left origin
    int sourceWidth = 0;
    int sourceHeight = 0;
};

struct PackedAtlas {
    Picture texture;
    std::vector<PackedFrame> frames; // by name
};

class Atlas {
public:
    explicit Atlas(std::string name)
        : m_name(std::move(name))
    {
    }

    [[nodiscard]] const std::string& name() const noexcept { return m_name; }
    // Adds a frame; a second picture under the same name replaces the first.
    void add(const std::string& frameName, Picture picture) { m_pictures[frameName] = std::move(picture); }
    // Adds a frame that is meant to meet its neighbours or fill its box (floors, wall panels,
    // backgrounds, stretched slices): its drawing may reach the frame's edges.
    void addTiling(const std::string& frameName, Picture picture)
    {
        m_tiling.push_back(frameName);
        add(frameName, std::move(picture));
    }
    // Every other frame holds its whole drawing with a margin: the frames whose opaque pixels
    // touch an edge, each with the edges ("name: left, bottom"); empty when there are none.
    [[nodiscard]] std::vector<std::string> framesCutAtTheirEdges() const;
    [[nodiscard]] const std::map<std::string, Picture>& pictures() const noexcept { return m_pictures; }

    // Trims and packs every frame (2 pixels apart) into the smallest power-of-two texture up to
    // 8192 on a side; empty when they do not fit.
    [[nodiscard]] std::optional<PackedAtlas> pack() const;

private:
    std::string m_name;
    std::map<std::string, Picture> m_pictures;
    std::vector<std::string> m_tiling;
};

// The plist text for a packed atlas whose texture file is `textureFile`.
[[nodiscard]] std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFile);

// Packs and writes "<name>.png" and "<name>.plist" into `dir`; false with a message naming the
// atlas when it cannot (nothing half-written is left under the final names).
[[nodiscard]] bool writeAtlas(const Atlas& atlas, const std::filesystem::path& dir);

} // namespace assetgen
