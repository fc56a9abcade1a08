// Pieces the chapter map's files share.
#include "map/GMapSceneParts.h"

#include "engine/director/Director.h"
#include "map/GMapScene.h"

namespace DenGame {

// Adds atlas sprites to the map and gives stage marks the tags and names by which they are found
// later. addStageMark uses the strip form of addMapSprite, which hands over to the node form with
// the strip's content node, so positions are in content coordinates and scroll with the cells.
engine::Size mapScreen() { return engine::Director::instance().visibleSize(); }

engine::Sprite* addMapSprite(GScrollNode& strip, const std::string& frame, engine::Vec2 anchor, engine::Vec2 position,
    int zOrder, int tag)
{
    engine::Node* content = strip.getParentNode();
    return content ? addMapSprite(*content, frame, anchor, position, zOrder, tag) : nullptr;
}

engine::Sprite* addMapSprite(
    engine::Node& parent, const std::string& frame, engine::Vec2 anchor, engine::Vec2 position, int zOrder, int tag)
{
    auto sprite = engine::Sprite::createWithFrameName(frame);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent.addChild(sprite, zOrder, tag);
    // The parent now holds the sprite; the raw pointer is good only while the sprite stays
    // attached.
    return sprite.get();
}

engine::Sprite* addStageMark(GScrollNode& strip, bool cleared, int stage, engine::Vec2 position, int zOrder)
{
    // Stage 7's mark gets tag 1007, apart from its picture's 7. Both kinds share that tag, so the
    // name tells them apart.
    engine::Sprite* mark = addMapSprite(strip, cleared ? "map_mark_clear.png" : "map_mark_x.png", { 0.5f, 0.5f },
        position, zOrder, stage + GMapScene::kMarkTagOffset);
    if (mark)
        mark->setName(cleared ? kClearMarkName : kSkipMarkName);
    return mark;
}

} // namespace DenGame
