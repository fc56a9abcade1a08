// Base of the obstacles: upper objects that block the fox's way.
#pragma once

#include "stage/GHigher.h"

#include <functional>

namespace DenGame {

class GObstacle : public GHigher {
public:
    // A sprite with the obstacle's current frame, anchor and position.
    [[nodiscard]] engine::Ref<engine::Sprite> cloneSprite() override;
    // A scorch mark on the face that a blast from (dRow, dCol) away hit: only blasts from the
    // two front neighbours (row + 1: dRow -1, col + 1: dCol -1) leave one; it fades over 4.5 s.
    void showExplosionMark(int dRow, int dCol);

protected:
    GObstacle() = default;
    // The answer of the obstacles no blast moves: a scorch mark and a short shake.
    void scorchAndShake(int dRow, int dCol);
};

// Sends the blast of the object at (row, col) to its four neighbours, in the order row + 1,
// row - 1, col + 1, col - 1: each upper object there (codes 1000 to 1399) gets its shockwave.
// The blaster's own cell and the diagonals get nothing. A cell for which `takenFirst` answers
// true (the fox it blew up stands there) gets no wave.
void sendShockwaves(GObject* blaster, int row, int col, bool big,
    const std::function<bool(const MRowcol& cell)>& takenFirst = {});

} // namespace DenGame
