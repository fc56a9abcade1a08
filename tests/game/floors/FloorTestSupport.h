// Shared set-up of the floor tests: the fixture stages of the floors, their cells' objects, and
// the sprite frame a node shows.
#pragma once

#include "game/app/PlayerTestSupport.h"
#include "game/field/FieldTestSupport.h"

#include "engine/resource/SpriteFrameCache.h"
#include "stage/GStageInfoCenter.h"
#include "support/Fixtures.h"

#include <string>

namespace floortest {

// The floor of a cell, as the class the test expects there; null when it is something else.
template <class T> T* floorAt(int row, int col)
{
    return dynamic_cast<T*>(DenGame::GStageInfoCenter::getInstance()->getMapData(row, col).lowObject);
}

inline DenGame::GObject* upperAt(int row, int col)
{
    return DenGame::GStageInfoCenter::getInstance()->getMapData(row, col).highObject;
}

// Whether the sprite shows that atlas frame.
inline bool showsFrame(const engine::Sprite& sprite, const std::string& name)
{
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().frame(name);
    return frame && frame->textureFile == sprite.spriteFrame().textureFile && frame->rect == sprite.spriteFrame().rect;
}

} // namespace floortest
