// The tutorial's field: eight steps that lead the player through walking, both dynamites and a
// free choice of item. At each step the presenter fox explains it, a hand shows where to tap,
// and every touch, item and placement the step does not ask for is refused.
#pragma once

#include "field/GBaseField.h"
#include "fox/GFox.h"
#include "items/GItemDelegate.h"

#include <initializer_list>

namespace DenGame {

class GTutorialIndicator;

class GTutorialField : public GBaseField, public FoxTutorialDelegate, public GItemDelegate {
public:
    // The lesson's steps: walk, place the big dynamite, walk away and set it off, drag the small
    // one, walk away and set it off, any item, walk out, the farewell.
    static constexpr int kStepWalk = 1;
    static constexpr int kStepBigDynamite = 2;
    static constexpr int kStepBlastBig = 3;
    static constexpr int kStepSmallDynamite = 4;
    static constexpr int kStepBlastSmall = 5;
    static constexpr int kStepAnyItem = 6;
    static constexpr int kStepWalkOut = 7;
    static constexpr int kStepFarewell = 8;

    static engine::Ref<GTutorialField> create();

    // The fox is in: the lesson begins a second later.
    void onReadyCompleteForGame(float dt) override;
    // The last running action ends: a blast the step waited for moves the lesson on.
    void decreaseActionObject() override;
    // An item given back keeps the item buttons to what the step allows, and the hand goes back
    // to its button.
    void removePlaceItem(GItem* item, bool returnToPanel, bool clearSelection) override;
    // The fox left through the exit: the farewell follows 1.5 s later.
    void onEndGame(const engine::CustomEvent& event) override;
    // A balloon, the exit sign or a hand is still to come on a timer.
    [[nodiscard]] bool isStepDue() const override;

    // FoxTutorialDelegate: only the item the step asks for may be picked.
    bool onBeforePlaceItem(int itemCode) override;
    // GItemDelegate: no blast while the fox stands too close in the small dynamite's step.
    bool onBeforeWorkFunction(unsigned int tag, GItem* item) override;
    void onExitItem() override;

    [[nodiscard]] int getStep() const { return m_step; }
    // The hand now shown (on the field or at an item button), and the drag demonstration's.
    [[nodiscard]] GTutorialIndicator* hand() const { return m_hand.get(); }
    [[nodiscard]] GTutorialIndicator* dragHand() const { return m_dragHand.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    GTutorialField() = default;

    void onTouchesEnded(const std::vector<engine::Touch>& touches) override;

private:
    // What the item buttons may do: none, one code, or all.
    static constexpr int kNoItem = 0;
    static constexpr int kAnyItem = -1;

    // The lesson (GTutorialFieldSteps.cpp).
    void onNextTutorialStep(float dt);
    void onCloseMessageBalloon(engine::Node* sender);
    void onPlacedItem(const engine::CustomEvent& event);
    void onFoxChangedPosition();
    void onCheckItemButton(float dt);
    void onBlastOver();
    // Accepted placements: the step's cell.
    void acceptPlacement(GItem& item);
    void refusePlacement(GItem& item);
    // An item taken back (refused or cancelled) is back in the panel.
    void onItemBackInPanel();
    [[nodiscard]] bool acceptsTap(int row, int col) const;
    [[nodiscard]] bool foxStandsOn(int row, int col) const;
    void showExitSign();

    // What the player sees (GTutorialFieldShow.cpp).
    // The presenter fox with a balloon of the texts of "once_msg" under `keys`; input waits.
    void presenterSays(std::initializer_list<const char*> keys);
    // A short balloon over the fox: "f9", "f10", "f18" of "once_msg".
    void refuse(const char* key);
    void showHandIndicatorInField(int row, int col);
    void showHandIndicatorToButton(int index);
    void showDragDemonstration();
    void removeHandIndicator();
    void removeDragHandIndicator();
    // Enables or disables one button of the item panel.
    void enableItemButton(bool enable, int itemCode);
    // From now on the item buttons allow only `code` (kNoItem, kAnyItem or an item code).
    void allowItems(int code);
    void applyItemButtons();
    // Shows the placed item's cancel button disabled.
    static void lockCancel(GItem& item);
    // The lesson is over: the progress is recorded and the chapter map opens.
    void finish();

    int m_step = 0;
    int m_allowedItem = kNoItem;
    engine::Ref<GTutorialIndicator> m_hand;
    engine::Ref<GTutorialIndicator> m_dragHand;
    engine::Ref<engine::EventListenerCustom> m_foxListener;
    engine::Ref<engine::EventListenerCustom> m_placedListener;
};

} // namespace DenGame
