// The ice tank's freezing: the floors of its cell and its four neighbours turn to ice where they
// allow it, frost covers their decorations, and the tank fades away.
#include "items/GItemIcetank.h"

#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "floors/GLowerNormal.h"
#include "stage/GDecorationLower.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

#include <array>

namespace DenGame {
namespace {

// The cells in reach, in order, with the delay before their ice shows.
struct Reach {
    int dRow, dCol;
    float delay;
};
constexpr std::array<Reach, 5> kReach { {
    { 0, 0, 0.2f },
    { 1, 0, 0.8f },
    { -1, 0, 0.8f },
    { 0, 1, 0.8f },
    { 0, -1, 0.8f },
} };

constexpr float kIceFade = 1.5f;
constexpr float kOldFloorStays = 2.5f;
constexpr float kFrostFade = 1.5f;
constexpr float kTankFade = 2.5f;
// The ice picture laid over a normal floor, the only one whose decorations freeze.
constexpr int kNormalIce = 1;

} // namespace

void GItemIcetank::onExhaustStart(engine::Node*)
{
    GBaseField* board = field();
    if (!board || !m_spraying)
        return;
    // The spray is over; the action is held until the tank has faded out.
    m_spraying = false;
    m_jets.clear();
    markUsedUp();
    clearOwnCell();
    const MRowcol cell = getCurrentRowcol();
    for (const Reach& reach : kReach)
        freezeCell(cell.row + reach.dRow, cell.col + reach.dCol, reach.delay);

    if (engine::Node* cap = childByTag(kCapTag))
        cap->runAction(engine::Sequence::create(engine::FadeOut::create(kTankFade), engine::RemoveSelf::create()));
    runAction(engine::Sequence::create(
        engine::FadeOut::create(kTankFade), engine::CallFunc::create([this](engine::Node*) { onExhaustDone(this); })));
    const engine::Ref<GItemIcetank> keep(this);
    board->removePlaceItem(this, false, true);
}

bool GItemIcetank::freezeCell(int row, int col, float delay)
{
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    GBaseField* board = field();
    engine::Node* floors = board ? board->childByTag(GBaseField::kFloorBatchTag) : nullptr;
    if (!floors || !center.isVerifyPosition(row, col))
        return false;
    MCellData& data = center.getMapData()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    auto* floor = dynamic_cast<GLower*>(data.lowObject);
    int iceType = 1;
    if (!floor || !floor->isEnableFreeze(iceType))
        return false;
    auto ice = GResourceUtil::createLowObject(ObjectCode::kLowerIce, static_cast<unsigned int>(iceType));
    if (!ice)
        return false;

    ice->setOpacity(0);
    ice->setAnchorPoint(floor->anchorPoint());
    ice->setPosition(floor->position());
    ice->setCurrentRowcol(row, col);
    floors->addChild(ice, floor->localZOrder(), floor->tag());
    if (iceType == kNormalIce)
        freezeDecorations(*floor, delay);
    ice->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kIceFade)));
    floor->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay + kOldFloorStays), engine::RemoveSelf::create()));
    data.lowObject = ice.get();
    return true;
}

void GItemIcetank::freezeDecorations(GLower& floor, float delay)
{
    auto* normal = dynamic_cast<GLowerNormal*>(&floor);
    engine::Node* batch = field() ? field()->childByTag(GBaseField::kFloorDecoBatchTag) : nullptr;
    if (!normal || !batch)
        return;
    for (GDecoration* decoration : normal->getDistinctDecorations()) {
        auto* lower = dynamic_cast<GDecorationLower*>(decoration);
        // Frost already covers it (it lies over a floor that froze before): it stays.
        if (!lower || lower->isFrozen())
            continue;
        auto twin = GResourceUtil::createDecoration(lower->getObjectId(), lower->getObjectType(), true);
        // The floors it lies over list its twin from now on, and the decoration itself no more.
        GLowerNormal::replaceDecorationEverywhere(lower, twin.get());
        lower->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay + kFrostFade), engine::RemoveSelf::create()));
        if (!twin)
            continue;
        twin->setAnchorPoint(lower->anchorPoint());
        twin->setPosition(lower->position());
        twin->setScaleX(lower->scaleX());
        twin->setScaleY(lower->scaleY());
        twin->setOpacity(0);
        batch->addChild(twin, lower->localZOrder());
        twin->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kFrostFade)));
    }
}

void GItemIcetank::onExhaustDone(engine::Node*)
{
    GBaseField* board = field();
    const engine::Ref<GItemIcetank> keep(this);
    removeFromParent(true);
    if (board)
        board->decreaseActionObject();
}

} // namespace DenGame
