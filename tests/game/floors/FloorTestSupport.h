// Shared set-up of the floor tests: the fixture stages of the floors, their cells' objects, and
// the sprite frame a node shows.
#pragma once

#include "game/app/PlayerTestSupport.h"
#include "game/field/FieldTestSupport.h"

#include "stage/GStageInfoCenter.h"
#include "support/Fixtures.h"

#include <string>

namespace floortest {

// The floor of a cell, as the class the test expects there; null when it is something else.
template <class T> T* floorAt(int row, int col)
{
    return dynamic_cast<T*>(DenGame::GStageInfoCenter::getInstance()->getMapData(row, col).lowObject);
}

using fieldtest::showsFrame;
using fieldtest::upperAt;

} // namespace floortest
