// The prism item handing over to the prism obstacle it becomes.
#include "items/GItemPrism.h"

#include "engine/action/Actions.h"
#include "field/GBaseField.h"
#include "stage/DepthBands.h"
#include "stage/GResourceUtil.h"
#include "stage/GStageInfoCenter.h"
#include "stage/ObjectCodes.h"

namespace DenGame {

// On confirm, replaces the item with a prism obstacle in the same cell; other tags go to the base
// class. The cell and the new prism are both checked before anything changes, so a failure leaves
// the item as it was.
void GItemPrism::onFunction(engine::Node* sender, int tag)
{
    GBaseField* board = field();
    if (!board || isUsedUp())
        return;
    if (tag != kFunctionConfirm)
        return GItemShortRange::onFunction(sender, tag);

    const MRowcol cell = confirmableCell();
    auto prism = GResourceUtil::createHighObject(ObjectCode::kObstaclePrism, getObjectType());
    if (!cell.isValid() || !prism)
        return;
    const int row = cell.row;
    const int col = cell.col;
    GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    markUsedUp();
    // Keeps the item alive while the field lets go of it.
    const engine::Ref<GItemPrism> keep(this);
    hideFunctionButtons();
    board->unselectItem(this);
    board->hideEnablePlace();
    board->removePlaceItem(this, false, true);

    // The map holds a plain pointer; adding the prism to the field below keeps it alive.
    center.getMapData()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].highObject = prism.get();
    prism->setMapPosition(row, col);
    prism->setCurrentRowcol(row, col);
    // The depth comes from the prism's position, so setMapPosition has to run first.
    board->addChild(prism, GStageInfoCenter::getMapZOrder(prism->position()) + DepthBand::kGrid);

    setOpacity(0);
    runAction(engine::Sequence::create(engine::DelayTime::create(kHandOverSeconds), engine::RemoveSelf::create()));
}

} // namespace DenGame
