// Access to the build's generated data folder for the asset tests: the atlases the game loads,
// decoded pictures and frame lookups.
#pragma once

#include "engine/resource/PngDecoder.h"
#include "engine/resource/SpriteFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assettest {

// Every sprite-frame atlas the game loads, by list name (without ".plist").
inline const std::vector<std::string> kAtlases
    = { "stage_lower", "stage_lower2", "stage_lower_deco", "stage_deco", "stage_deco2", "stage_higher", "user_item",
          "field_item", "game_effect", "effect_explosion", "stage_button", "stage_etc", "stage_hint", "effect_blend",
          "effect_flame", "fox_action", "option_ui", "stage_ui_deco", "stage_bkgnd1", "stage_bkgnd2", "map_scene",
          "stage_number", "game_trophies", "game_tutorial", "game_title", "intro_scene", "ending_scene" };

// Points the engine at the build's data folder and loads every atlas into the frame cache once.
// Fails the calling test (and returns false) when one does not load.
[[nodiscard]] bool loadAllAtlases();

// The frame of that name in any loaded atlas, or null.
[[nodiscard]] const engine::SpriteFrame* findFrame(const std::string& name);

// A decoded picture of the data folder, cached; empty when missing.
[[nodiscard]] const engine::DecodedImage& picture(const std::string& relativePath);

// Alpha of pixel (x, y) of a frame, in the frame's untrimmed coordinates (top-left origin);
// 0 outside its trimmed rectangle.
[[nodiscard]] std::uint8_t frameAlpha(const engine::SpriteFrame& frame, int x, int y);

} // namespace assettest
