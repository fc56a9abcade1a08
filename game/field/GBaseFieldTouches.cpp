// Touches on the field: taps walk the fox, drags pan and pinches zoom the board, and nothing
// new starts while an action runs.
#include "field/GBaseField.h"

#include "effects/GResourceEffects.h"
#include "fox/GFox.h"
#include "stage/DepthBands.h"

namespace DenGame {
namespace {

} // namespace

void GBaseField::onTouchesBegan(const std::vector<engine::Touch>& touches)
{
    GStagePanZoom::onTouchesBegan(touches);
    sendGameEvent(EVT_CHANGE_FOCUS, this);
    if (m_actionCount > 0 || !m_playEnabled || touches.empty())
        return;
    if (const GFox* current = fox(); current && current->isEnableOperation())
        itemsTakeTouch(touches.front(), engine::TouchPhase::Began);
}

void GBaseField::onTouchesMoved(const std::vector<engine::Touch>& touches)
{
    if (!m_playEnabled || touches.empty())
        return;
    const GFox* current = fox();
    if (m_actionCount == 0 && current && current->isEnableOperation()
        && itemsTakeTouch(touches.front(), engine::TouchPhase::Moved))
        return;
    if (isFoxFinished())
        return;
    GStagePanZoom::onTouchesMoved(touches);
}

void GBaseField::onTouchesEnded(const std::vector<engine::Touch>& touches)
{
    const GFox* current = fox();
    if (!current || current->getState() == GFox::kStateNotPlaced || isFoxFinished()) {
        // The gesture still ends, so that a drag made before the fox came in does not swallow
        // the first tap after it.
        GStagePanZoom::onTouchesEnded(touches);
        return;
    }
    const bool holding = isHolding();
    GStagePanZoom::onTouchesEnded(touches);
    if (holding || !m_playEnabled || touches.empty())
        return;
    enableHintButton(true, true);
    if (m_actionCount > 0) {
        showBusyBalloon();
        return;
    }
    if (itemsTakeTouch(touches.front(), engine::TouchPhase::Ended))
        return;
    walkTo(touches.front().location);
    putAwaySelectedItem(false);
}

void GBaseField::walkTo(engine::Vec2 touchLocation, const std::function<bool(int row, int col)>& accepts)
{
    const GStageInfoCenter& center = *GStageInfoCenter::getInstance();
    const engine::Vec2 onField = convertToNodeSpace(touchLocation);
    int row = 0;
    int col = 0;
    if (!center.hitTest(onField.x, onField.y, row, col) || (accepts && !accepts(row, col)))
        return;
    if (fox()->run(row, col) == 0)
        return;
    const engine::Vec2 mark = center.getMapCenterPosition(row, col);
    GResourceEffects::showToucheSign(this, mark.x, mark.y, center.getMapSize().row * col + row + DepthBand::kGrid);
}

} // namespace DenGame
