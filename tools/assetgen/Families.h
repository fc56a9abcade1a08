// The picture families: each function draws one group of frames into an atlas (or a set of
// plain files). Sizes and anchors are the ones the game places them with.
#pragma once

#include "Atlas.h"

#include <filesystem>

namespace assetgen {

// Floors are 256 x 128 diamonds with the tile's thickness below (anchor: middle top).
inline constexpr int kTileWidth = 256;
inline constexpr int kTileHeight = 128;
inline constexpr int kTileDepth = 40;

void addFloors(Atlas& atlas, int chapter); // stage_lower, stage_lower2
void addFloorDecorations(Atlas& atlas); // stage_lower_deco
void addWalls(Atlas& atlas, int chapter); // stage_deco, stage_deco2
void addObstacles(Atlas& atlas); // stage_higher
void addPlayerItems(Atlas& atlas); // user_item
void addActionButtons(Atlas& atlas); // stage_button
void addFieldItems(Atlas& atlas); // field_item
void addFox(Atlas& atlas); // fox_action
void addGameEffects(Atlas& atlas); // game_effect
void addExplosionEffects(Atlas& atlas); // effect_explosion
void addBlendEffects(Atlas& atlas); // effect_blend
void addFlameEffects(Atlas& atlas); // effect_flame
void addStageEtc(Atlas& atlas); // stage_etc
void addHintPanel(Atlas& atlas); // stage_hint
void addOptionUi(Atlas& atlas); // option_ui
void addStageUiDeco(Atlas& atlas); // stage_ui_deco
void addStageBackground(Atlas& atlas, int chapter); // stage_bkgnd1, stage_bkgnd2
void addMapScene(Atlas& atlas); // map_scene
void addStageNumbers(Atlas& atlas); // stage_number
void addTrophies(Atlas& atlas); // game_trophies
void addTutorial(Atlas& atlas); // game_tutorial
void addTitle(Atlas& atlas); // game_title
void addIntro(Atlas& atlas); // intro_scene
void addEnding(Atlas& atlas); // ending_scene

// Plain image files (each picture's name is its path in the data folder).
void addInterfaceFiles(Atlas& files); // balloons, slices, counters, strips
void addSceneFiles(Atlas& files); // the large fox pictures and the title landscape
void addStageThumbnails(Atlas& files, const std::filesystem::path& stageFolder);

} // namespace assetgen
