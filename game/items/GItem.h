// Base of the player's items: taken from the item panel, set beside the fox, dragged to a cell,
// then confirmed, set off or cancelled with the action buttons shown around it.
#pragma once

#include "engine/event/Touch.h"
#include "items/GItemDelegate.h"
#include "stage/GHigher.h"
#include "ui/GSpriteButton.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace DenGame {

class GBaseField;

// The tag of an action button, passed to onFunction.
enum ItemFunctionTag : unsigned int {
    kFunctionNormal = 0, // showFunctionButtons: the normal set
    kFunctionCancel = 1,
    kFunctionConfirm = 2, // ok; dig for the jackhammer. showFunctionButtons(2): ok shown disabled
    kFunctionTrigger = 3, // explode, blow out, drop a bomb
    kFunctionFreeze = 4,
};

// The pictures an action button can have.
enum class ItemButton { Cancel, Ok, Dig, Explosion, Blowout, DropBomb, Freeze };

class GItem : public GHigher {
public:
    // The tint of an item over a cell where it may not stay.
    static constexpr engine::Color3B kRefusedColor { 237, 78, 136 };

    // At the cell's map position for the item's anchor, raised by the item's lift.
    void setMapPosition(int row, int col) override;
    // The fox walks through a cell holding an item.
    [[nodiscard]] bool isPassable() override;
    // A sprite with the item's current frame, anchor and position.
    [[nodiscard]] engine::Ref<engine::Sprite> cloneSprite() override;

    // Whether the item may stand on the cell: no beam crosses it and the cell rule accepts it.
    [[nodiscard]] virtual bool isEnablePlace(int row, int col);
    // The cell rule: a floor that is not a hole, teleport or flame floor (for the prism nor a
    // switch or switch link), and no upper object.
    [[nodiscard]] virtual bool isEnablePlace(GObject* floor, GObject* upper);
    // Confirmed on a cell.
    [[nodiscard]] virtual bool isPlace();
    // Added to the touch point before hit-testing while dragging; (0, 0).
    [[nodiscard]] virtual engine::Vec2 getCorrectedMoveBy();
    // A sliding stone block passes through the item's cell; nothing here.
    virtual void passThis(GObject* mover, float angle);
    // A beam crosses the item's cell; nothing here.
    virtual void passLaser();
    // The action buttons of the item for its state; kFunctionConfirm asks for ok disabled.
    virtual void showFunctionButtons(ItemFunctionTag tag) = 0;
    // Every action button on the field fades out and goes.
    virtual void hideFunctionButtons();
    // The touch lies on the item's picture, edges included.
    [[nodiscard]] virtual bool touchTest(const engine::Touch& touch);
    virtual bool touchBegan(const engine::Touch& touch);
    // Whether the touch began on the item and the item is not placed.
    virtual bool touchMoved(const engine::Touch& touch);
    virtual bool touchEnded(const engine::Touch& touch);
    // The shown action button with that tag, if any, is enabled or disabled.
    virtual void enableDisplayButton(ItemFunctionTag tag, bool enable);
    // Follows the finger to the cell under it; false when the touch changes nothing.
    virtual bool moveItem(const engine::Touch& touch) = 0;
    // What the fox does when the item moves to an allowed cell.
    virtual void foxAction() = 0;
    // An action button was released: cancel and confirm here; subclasses call this first.
    virtual void onFunction(engine::Node* sender, int tag);

    // Adds a watcher unless it is already one; removeDelegate takes one away.
    void addDelegate(GItemDelegate* delegate);
    void removeDelegate(GItemDelegate* delegate);
    // Asks every watcher before the item works; false when one of them stops it.
    [[nodiscard]] bool askDelegatesBeforeWork(unsigned int tag);
    // The item has left the field: every watcher hears it once and is forgotten.
    void notifyExit();

    // The same as the cancel button.
    void remove();
    // A function button whose tag equals this one is shown disabled; 0 for none.
    [[nodiscard]] unsigned int getLockedFunctionTag() const { return m_lockedFunctionTag; }
    void setLockedFunctionTag(unsigned int tag) { m_lockedFunctionTag = tag; }
    // The cell under the finger during the current touch.
    [[nodiscard]] const MRowcol& getDragRowcol() const { return m_dragCell; }
    // Whether the colour shows an allowed cell.
    [[nodiscard]] bool isAllowedColor() const;
    // Set off and gone: later hooks (a beam, a block, a blast) are ignored.
    [[nodiscard]] bool isUsedUp() const { return m_usedUp; }
    // Where a finger that drags the item from its picture must be, from the centre of the cell
    // it aims at: the corrected offset taken back.
    [[nodiscard]] virtual engine::Vec2 getDragTouchOffset();
    // Still moving on its own (flying, falling); the headless player waits for it.
    [[nodiscard]] virtual bool isInFlight() const;

    void onEnter() override;
    void onExit() override;

protected:
    GItem() = default;

    // The play field the item lies on; null when it is not on one.
    [[nodiscard]] GBaseField* field() const;
    // An action button of that kind, its ok or dig shown disabled when `disabled`; null when its
    // picture is missing.
    [[nodiscard]] static engine::Ref<GSpriteButton> createFunctionButton(ItemButton kind, bool disabled = false);
    // Shows one or two buttons around `position` (the item's position on the field); with none
    // or more than two nothing is shown.
    void showButtons(engine::Vec2 position, std::initializer_list<GSpriteButton*> buttons);
    // The buttons of an item that is not yet placed: cancel, and `confirm` (ok or dig), disabled
    // when `tag` asks for it.
    void showUnplacedButtons(ItemFunctionTag tag, ItemButton confirm = ItemButton::Ok);
    // The shared dragging: hit-test `point` (already corrected) and move to the cell when it has
    // a floor; `allowed` decides the tint. False when the cell is outside the grid, the same as
    // before or the fox's.
    bool dragTo(engine::Vec2 point, const std::function<bool(int row, int col)>& allowed, bool withSound);
    // Whether the current touch began on the item.
    [[nodiscard]] bool hasTouchBegun() const { return m_touchBegan; }
    // Tints the item: white on an allowed cell, else kRefusedColor.
    virtual void changeColor(engine::Color3B color);
    // Removes the item from the field for good after its work: later hooks are ignored.
    void markUsedUp() { m_usedUp = true; }
    // Clears the upper object of the item's cell when that cell holds this item.
    void clearOwnCell();
    // Whether the fox stands on the item's cell or next to it (row difference 0 and column
    // difference at most 1, or row difference 1 and column difference 0).
    [[nodiscard]] bool isFoxBeside() const;
    // Whether an item may be set to work now: the item is on a field, the fox stands still with
    // play open, and nothing else runs on the field.
    [[nodiscard]] bool isReadyForWork() const;
    // The "too close" balloon over the fox: the "play_msg" text `key` for 2 s, `korean` its size
    // in Korean, `other` in the other languages.
    void showTooCloseBalloon(const char* key, engine::Size korean, engine::Size other) const;
    // The item's buttons go when they are shown, and it is no longer the selection.
    void putAwayButtons();

private:
    MRowcol m_dragCell;
    bool m_touchBegan = false;
    bool m_moved = false;
    bool m_usedUp = false;
    unsigned int m_lockedFunctionTag = 0;
    std::vector<GItemDelegate*> m_delegates;
};

} // namespace DenGame
