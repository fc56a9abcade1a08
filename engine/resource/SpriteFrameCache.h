// Sprite frames by name, loaded from TexturePacker sprite-sheet lists (the "cocos2d" plist).
#pragma once

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/StringHash.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sheet as read from its plist: frames by name, and aliases (other names of a frame).
struct SpriteSheet {
    std::vector<std::pair<std::string, SpriteFrame>> frames;
    std::vector<std::pair<std::string, std::string>> aliases; // alias -> frame name
};

// Reads a sheet (metadata formats 0 to 3). `plistPath` is the list's path in the data folder: the
// texture named in the metadata lies beside it; `texturePath` (when not empty) overrides that.
// Empty and one log line for text that is not such a list, or has no frames or a bad frame.
[[nodiscard]] std::optional<SpriteSheet> parseSpriteSheet(std::string_view plistText, std::string_view plistPath,
                                                          std::string_view texturePath = {});

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads the frames of a list once; true when they are (or already were) loaded. A missing or
    // malformed list loads nothing, returns false and logs one line. A frame name that another
    // list already uses is taken over by the newer list.
    bool addFrames(std::string_view plistPath, std::string_view texturePath = {});
    // Same, from text already in memory; `plistPath` names the list and locates its texture.
    bool addFramesFromText(std::string_view plistText, std::string_view plistPath, std::string_view texturePath = {});
    // Forgets the frames (and aliases) that this list loaded.
    void removeFrames(std::string_view plistPath);
    void clear();

    [[nodiscard]] bool hasFrames(std::string_view plistPath) const;
    // The frame of that name or alias; null when no loaded list has it. Valid until its list is
    // removed.
    [[nodiscard]] const SpriteFrame* frame(std::string_view name) const;

private:
    struct Entry {
        SpriteFrame frame;
        std::string list;
    };
    struct Alias {
        std::string frameName;
        std::string list;
    };
    StringMap<Entry> m_frames;
    StringMap<Alias> m_aliases;
    StringMap<std::vector<std::string>> m_lists; // list -> names it loaded
};

} // namespace engine
