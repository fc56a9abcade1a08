// Depth bands of the field layer: where each kind of node sits in the field's z order.
#pragma once

namespace DenGame::DepthBand {

inline constexpr int kFloorBatch = 10;
inline constexpr int kFloorDecorationBatch = 11;
inline constexpr int kWallBatch = 14;
// The marks that darken the cells where an item may not go.
inline constexpr int kPlaceMask = 15;
// Objects standing on the grid: their cell's depth order plus this.
inline constexpr int kGrid = 1000;
// An item being dragged; also the effects batch (the exit sign).
inline constexpr int kDraggedItem = 10000000;
inline constexpr int kEffectBatch = 10000000;
inline constexpr int kSmokeLowest = 10000003;
inline constexpr int kSmokeHighest = 10000005;
inline constexpr int kExplosion = 10000007;
inline constexpr int kFlash = 10000008;
inline constexpr int kButtonBatch = 10000010;

} // namespace DenGame::DepthBand
