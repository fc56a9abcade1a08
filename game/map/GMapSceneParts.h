// Pieces the chapter map's files share: the screen, its atlases, the chapter buttons' tags,
// adding an atlas picture or a stage's mark.
#pragma once

#include "engine/scene/Sprite.h"

#include <array>
#include <string>

class GScrollNode;

namespace DenGame {

// The visible size of the screen.
[[nodiscard]] engine::Size mapScreen();

// Tags of the chapter buttons in the chapter menu.
inline constexpr int kMenuItemMainTag = 1;
inline constexpr int kMenuItemExtraTag = 2;

// Loaded while the map is on screen.
inline constexpr std::array<const char*, 3> kMapAtlases { "stage_number", "map_scene", "game_trophies" };

// The atlas frame as a sprite with that anchor and place, added to the strip's content (or to
// a node); null (and nothing added) when the frame is not loaded.
engine::Sprite* addMapSprite(GScrollNode& strip, const std::string& frame, engine::Vec2 anchor, engine::Vec2 position,
    int zOrder, int tag = engine::kNoTag);
engine::Sprite* addMapSprite(engine::Node& parent, const std::string& frame, engine::Vec2 anchor,
    engine::Vec2 position, int zOrder, int tag = engine::kNoTag);

// A stage's mark in the strip: the clear stamp or the cross of a skipped stage, tagged with the
// stage number + 1000 and named after its kind.
inline constexpr const char* kClearMarkName = "mark_clear";
inline constexpr const char* kSkipMarkName = "mark_x";
engine::Sprite* addStageMark(GScrollNode& strip, bool cleared, int stage, engine::Vec2 position, int zOrder);

} // namespace DenGame
