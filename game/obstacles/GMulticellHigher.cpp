// The treasure altar's crystal: it floats above the altar with a pulsing shadow until the cleared
// last stage sends it to the exit.
#include "obstacles/GMulticellHigher.h"

#include "engine/action/Actions.h"
#include "field/GTreasure.h"
#include "stage/GStageInfoCenter.h"

namespace DenGame {
namespace {

constexpr int kShadowTag = 19;
constexpr float kCrystalScale = 0.6f;
constexpr float kBobSeconds = 2.0f;

} // namespace

void GMulticellHigher::setMapPosition(int row, int col)
{
    setPosition(GStageInfoCenter::getInstance()->getMapCenterPosition(row, col) + engine::Vec2 { 0, 64 });
}

void GMulticellHigher::onEnter()
{
    GHigher::onEnter();
    engine::Node* field = parent();
    // The tag on the field tells whether a crystal is already there. Entering again then adds
    // neither a second crystal nor a second shadow.
    if (!field || field->childByTag(kTreasureTag))
        return;
    auto crystal = GTreasure::create();
    // The crystal is a child of the field, not of the altar, so that it can travel away later. Its
    // place is worked out once from the altar's position, which must be set before the altar
    // enters.
    crystal->setPosition(position() + engine::Vec2 { -10, 30 });
    crystal->setScale(kCrystalScale);
    field->addChild(crystal, localZOrder() + 10, kTreasureTag);
    crystal->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kBobSeconds, { 0, 25 }), engine::MoveBy::create(kBobSeconds, { 0, -25 }))));

    if (auto shadow = engine::Sprite::createWithFrameName("treasure_crystal_shadow.png")) {
        shadow->setPosition(contentSize().width / 2 - 10, contentSize().height - 48);
        shadow->setOpacity(200);
        addChild(shadow, 1, kShadowTag);
        // ScaleBy multiplies, so the way back is 1 / 0.8 = 1.25: 0.8 x 1.25 = 1, and the shadow
        // regains its size after each 4 s cycle.
        shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleBy::create(kBobSeconds, 0.8f), engine::ScaleBy::create(kBobSeconds, 1 / 0.8f))));
    }
}

void GMulticellHigher::treasureMoveToEntrance(int row, int col)
{
    engine::Node* field = parent();
    engine::Node* crystal = field ? field->childByTag(kTreasureTag) : nullptr;
    if (!crystal)
        return;
    // The endless bobbing has to stop first, or its relative moves would run against the MoveTo.
    crystal->stopAllActions();
    const engine::Vec2 to = GStageInfoCenter::getInstance()->getMapCenterPosition(row, col) + engine::Vec2 { -30, 70 };
    crystal->runAction(engine::MoveTo::create(2.5f, to));
    removeChildByTag(kShadowTag);
}

} // namespace DenGame
