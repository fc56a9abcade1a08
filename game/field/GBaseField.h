// The play field: loads a stage's atlases, lays the stage out on the isometric grid, puts the
// exit door, walls, columns, torches and the fox in place, turns touches into fox walks, pans and
// zooms, and counts the running actions during which nothing new may start.
#pragma once

#include "app/GameEvents.h"
#include "engine/scene/Sprite.h"
#include "field/GStagePanZoom.h"
#include "stage/GStageInfoCenter.h"
#include "stage/StageDocument.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class SpriteBatchNode;
}

namespace DenGame {

class GFox;
class GItem;
class GHintPanel;
class GItemPanel;

class GBaseField : public GStagePanZoom {
public:
    // Tags of the field's children.
    static constexpr int kWallBatchTag = 101;
    static constexpr int kFloorBatchTag = 102;
    static constexpr int kButtonBatchTag = 103;
    static constexpr int kEffectBatchTag = 104;
    static constexpr int kFloorDecoBatchTag = 105;
    static constexpr int kPlaceMaskTag = 20;
    static constexpr int kFoxTag = 300;
    static constexpr int kExitGateTag = 11;
    // Tags of the field's children that belong to one cell, by cell index (row * cols + col):
    // the crack pieces of a freshly dug hole, and the picture of a block sinking into a hole.
    // Separate ranges, so that clearing one never takes the other away.
    static constexpr int crackPiecesTag(int cellIndex) { return kCrackPiecesTags + cellIndex; }
    static constexpr int sinkingBlockTag(int cellIndex) { return kSinkingBlockTags + cellIndex; }

    // Initialises the sound centre, loads the stage atlases and adds the five batches.
    virtual void initStage();
    // Reads the stage file of g_chapter and `level` and lays it out. False when the stage
    // cannot be played: its file cannot be loaded, or its pictures or the fox's are missing.
    virtual bool loadStage(int level);
    // An item enters the field: it joins the placed items, becomes the selection and the item
    // panel holds one of its kind fewer.
    virtual void setPlaceItem(GItem* item);
    // The item leaves the placed items (its first entry; nothing when it is not there). With
    // `returnToPanel` the fox stands and the panel gets the item back; with `clearSelection` a
    // selection of this item is cleared. Its watchers hear that it left.
    virtual void removePlaceItem(GItem* item, bool returnToPanel, bool clearSelection);
    // An action that must not be interrupted begins; the first one locks play.
    virtual void increaseActionObject();
    // An action ends; when the last one does, play is unlocked again.
    virtual void decreaseActionObject();
    // "EVT_PAUSE_GAME": locks the buttons and pauses the field.
    virtual void onPauseGame(const engine::CustomEvent& event);
    // "EVT_CLEAR_GAME": play ends and the fox cheers.
    virtual void onEndGame(const engine::CustomEvent& event);
    // The stage is laid out and the fox is in: play may begin. Nothing here.
    virtual void onReadyCompleteForGame(float dt);

    // Stops everything, clears the stage model and removes every child; g_fox becomes null.
    void releaseStage();
    // Lays the same stage out again (after a retry): no exit sign, no long entrance. False as
    // loadStage.
    bool reloadStage();

    // The laser network linked (or unlinked) a linker: the exit gate opens when all of them are
    // linked, clearing the stage at once when the fox stands on the exit, and shuts when one
    // comes apart. Nothing in a stage without linkers or gate.
    void laserLinkerOnOff(bool linked);

    // The stage's item panel (tag 9): its buttons on or off, when the panel exists.
    void enableAllItemButtons(bool enable);
    // The stage's hint panel (tag 10): its main button on or off (and with `close` folded
    // away), when the panel exists.
    void enableHintButton(bool enable, bool close);
    [[nodiscard]] GItemPanel* itemPanel() const;
    [[nodiscard]] GHintPanel* hintPanel() const;

    // Darkens every floor cell whose index (row * cols + col) is not in `allowed` (the flag is
    // not used); hideEnablePlace fades the marks away.
    void showEnablePlace(bool show, const std::vector<unsigned int>* allowed);
    void hideEnablePlace();
    // The items put on the field, in order of placement; not owned.
    [[nodiscard]] const std::vector<GItem*>& getPlacedItems() const { return m_placedItems; }
    // Whether the item is still among the placed items.
    [[nodiscard]] bool isPlacedItem(const GItem* item) const;
    // A copy of the placed items that keeps them alive: walks that call into items use it and
    // skip those for which isPlacedItem has become false.
    [[nodiscard]] std::vector<engine::Ref<GItem>> placedItemsSnapshot() const;
    // Calls `visit` for each placed item in order (a beam passing items, a blast), over a copy:
    // an item that leaves the placed items or is used up meanwhile is skipped, and one that
    // removes itself from inside `visit` stays alive until the walk is over.
    void forEachPlacedItem(const std::function<void(GItem&)>& visit) const;
    // The item being placed or whose buttons are shown; null for none.
    [[nodiscard]] GItem* getSelectedItem() const { return m_selectedItem; }
    // Another selected item hides its buttons; this one becomes the selection.
    void selectItem(GItem* item);
    // Clears the selection if it is that item.
    void unselectItem(GItem* item);

    // Actions now running.
    [[nodiscard]] int getActionObjectCount() const { return m_actionCount; }
    [[nodiscard]] bool isReloaded() const { return m_reloaded; }
    // The stage's start (its panels enabled, EVT_START_GAME) is still to come after the drop-in.
    [[nodiscard]] bool isStartDue() const { return isScheduled(&GBaseField::onReadyCompleteForGame); }
    // Something the field shows by itself is still to come on a timer (the tutorial's next
    // balloon or hand); none here.
    [[nodiscard]] virtual bool isStepDue() const { return false; }
    // Whether touches may move the fox and items.
    [[nodiscard]] bool isPlayEnabled() const { return m_playEnabled; }
    void setPlayEnabled(bool enabled) { m_playEnabled = enabled; }

    void onEnter() override;
    void onExit() override;

protected:
    GBaseField() = default;

    void onTouchesBegan(const std::vector<engine::Touch>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch>& touches) override;

    // The fox of this field (tag 300); null before the stage is laid out.
    [[nodiscard]] GFox* fox() const;
    // Whether the fox has reached one of its final states (dying or cheering).
    [[nodiscard]] bool isFoxFinished() const;
    // The selected item's buttons and placement marks go; with `takeBack` an item not yet
    // placed returns to the item panel.
    void putAwaySelectedItem(bool takeBack);
    // A tap on the board walks the fox to the cell under it, when `accepts` (if given) takes
    // that cell; the touch sign marks a walk that sets off.
    void walkTo(engine::Vec2 touchLocation, const std::function<bool(int row, int col)>& accepts = {});
    // Placed items under the touch, in its phase (GBaseFieldItems.cpp): true when one took it.
    bool itemsTakeTouch(const engine::Touch& touch, engine::TouchPhase phase);
    // "Wait until the action is over", over the fox.
    void showBusyBalloon();

private:
    static constexpr int kCrackPiecesTags = 9800;
    static constexpr int kSinkingBlockTags = kCrackPiecesTags + kMaxStageSide * kMaxStageSide;

    void registerListeners();
    void removeListeners();

    // Laying out (GBaseFieldLayout.cpp).
    [[nodiscard]] engine::SpriteBatchNode* batch(int tag) const;
    // The exit door and its torches; returns the exit sign when one is to be shown.
    [[nodiscard]] engine::Ref<engine::Sprite> placeExit(int level);
    void placeCells();
    void placeDecorations(const std::vector<engine::Ref<GDecoration>>& decorations);
    void placeWallTraps(const std::vector<engine::Ref<GWallTrap>>& traps);
    void placeWalls(const StageFieldContent& content);
    void placeColumns(const std::array<int, 2>& pillar, const std::array<int, 2>& pillarIndex);
    void showExitSign(const engine::Ref<engine::Sprite>& sign);
    void preloadItemSounds(const std::vector<unsigned int>& items);

    // Parts of the stage that join the game later (GBaseFieldHooks.cpp).
    void placeExitGate(engine::Vec2 door, bool leftWall);
    void createPanels(const std::vector<unsigned int>& playerItems);
    void createHintPanel(const GStageInfoCenter& center);
    bool itemsTakeTouchBegan(const engine::Touch& touch);
    // Offers something to the placed items in order until one takes it.
    bool takenByPlacedItem(const std::function<bool(GItem&)>& offer) const;
    void forgetItems();
    void showSandClock(bool show);
    void clearMessageQueue();

    GItem* m_selectedItem = nullptr;
    std::vector<GItem*> m_placedItems;
    int m_actionCount = 0;
    bool m_reloaded = false;
    bool m_playEnabled = true;
    engine::Ref<engine::EventListenerCustom> m_pauseListener;
    engine::Ref<engine::EventListenerCustom> m_resumeListener;
    engine::Ref<engine::EventListenerCustom> m_clearListener;
};

} // namespace DenGame
