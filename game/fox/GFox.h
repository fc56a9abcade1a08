// The fox: drops in at the entrance, walks the routes the player asks for cell by cell, reports
// each change of cell through game events, carries the speed-up and ghost statuses and places
// the item picked from the item panel beside itself.
#pragma once

#include "engine/core/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "fox/GFindThewayAlgorithm.h"
#include "items/GItemDelegate.h"
#include "stage/FoxDeathInfo.h"
#include "stage/MCellData.h"
#include "stage/MRowcol.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DenGame {

class GItem;

class GFox : public engine::Node, public ItemSelectDelegate {
public:
    // Facing, named by the grid axis of travel. Rows and columns that grow show the fox from the
    // front, shrinking ones from the back; 2 and 4 mirror the picture.
    enum FoxDirection : int {
        kDirectionRowUp = 1, // row increases (front)
        kDirectionColUp = 2, // column increases (front, mirrored)
        kDirectionColDown = 3, // column decreases (back)
        kDirectionRowDown = 4, // row decreases (back, mirrored)
    };
    // Bit set of the timed statuses.
    enum FoxSpecialStatus : unsigned int {
        kStatusSpeedup = 1,
        kStatusGhosting = 2,
    };
    // Causes of death, the kind of a FoxDeathInfo.
    enum FoxDie : unsigned int {
        kDieArrow = kFoxDeathArrow,
        kDieBomb = kFoxDeathBomb,
        kDieCrushed = kFoxDeathStoneBlock,
        kDieFallen = kFoxDeathFall,
        kDieBurned = kFoxDeathFlame,
        kDieLaser = kFoxDeathLaser,
    };
    // What the fox is doing. The play field ignores touches in states 0, 7 and 8.
    enum FoxState : unsigned int {
        kStateNotPlaced = 0,
        kStateIdle = 1, // the only state that takes player commands
        kStateRunning = 2,
        kStateEvacuating = 3,
        kStateDigging = 4,
        kStatePumping = 5,
        kStateFadedOut = 6,
        kStateDying = 7, // final for the stage
        kStateCheering = 8, // final for the stage
    };

    // Loads the fox atlas and starts listening for death, pause, resume and sound-off; null when
    // the atlas cannot be loaded.
    static engine::Ref<GFox> create();
    ~GFox() override;

    void onExit() override;

    // --- Placement (the play field, while loading a stage) -----------------------------------
    // Puts the fox at p lowered by 20 points: fox positions are cell centres lowered by 20.
    void setFoxPosition(engine::Vec2 p);
    // The entrance: the fox falls onto the cell after `delay` seconds and then stands.
    void initPosition(int row, int col, float delay);

    // --- Movement ------------------------------------------------------------------------------
    // What run() made of a target.
    enum RunResult : int {
        kRunRefused = 0, // not a target
        kRunWalking = 1, // on the way (or taken up at the next cell mid-walk)
        kRunNoRoute = 2, // a target, but no route leads there: the fox stands
    };
    // A walk to the cell: non-zero when the cell was accepted as a target (the field then shows
    // its touch sign), 0 when refused. A target touched mid-walk is taken up at the next cell.
    // Whoever orders a walk while holding an action releases it on kRunNoRoute: no arrival
    // will come.
    int run(int row, int col);
    // Re-plans from the cell under the fox towards the pending target.
    void newTrack();
    // Stops and stands idle (not while dying or cheering).
    void stand();
    [[nodiscard]] bool isEnableOperation() const { return m_state == kStateIdle; }
    // Whether the cell may be a walking target: a floor that is not a hole, and nothing on it
    // but a field pickup.
    [[nodiscard]] bool isEnableEntry(const MCellData* cell) const;
    // Sets the cell the fox stands on (after a teleport).
    void setCurrentPosition(int row, int col);
    // Turns to face that cell.
    void setCurrentDirection(int row, int col);
    // The facing for a unit move from (row, col) to (nextRow, nextCol).
    [[nodiscard]] static int getDirection(int row, int col, int nextRow, int nextCol);

    // --- State ---------------------------------------------------------------------------------
    [[nodiscard]] unsigned int getState() const { return m_state; }
    // Dying or cheering: the stage's outcome is settled.
    [[nodiscard]] bool isFinished() const { return m_state == kStateDying || m_state == kStateCheering; }
    // The cell the fox stands on or last arrived at; (-1, -1) before placement.
    [[nodiscard]] const MRowcol& getCurrentRowcol() const { return m_cell; }
    // The cell under the fox as last reported while moving.
    [[nodiscard]] const MRowcol& getPassingRowcol() const { return m_passingCell; }
    [[nodiscard]] int getCurrentDirection() const { return m_direction; }
    [[nodiscard]] unsigned int getSpecialFlags() const { return m_specialFlags; }
    [[nodiscard]] int getSpeedupSeconds() const { return m_speedupSeconds; }
    [[nodiscard]] int getGhostSeconds() const { return m_ghostSeconds; }
    // The picture: its mirror, its frame (null before the entrance), and a copy of it with the
    // fox's anchor point and position.
    [[nodiscard]] bool isFlippedX() const;
    [[nodiscard]] const engine::SpriteFrame* getCurrentSpriteFrame() const;
    [[nodiscard]] engine::Ref<engine::Sprite> cloneSprite() const;

    // --- Timed statuses (the field pickups) -----------------------------------------------------
    // Adds whole seconds to the status, starting it when it is not active.
    void addSpecialStatus(FoxSpecialStatus status, float seconds);
    // Ends the status now. A ghost state ending on an occupied cell kills the fox.
    void removeSpecialStatus(FoxSpecialStatus status);

    // --- Hit tests (whatever can harm the fox; never while faded out, dying, cheering or a ghost)
    [[nodiscard]] bool isHit(int row, int col) const;
    // The area meets the fox's box while the fox passes that cell.
    [[nodiscard]] bool isHit(const engine::Rect& area, int row, int col) const;
    // The field-layer point lies on the fox's body.
    [[nodiscard]] bool isHit(engine::Vec2 p) const;

    // --- Items (the item panel) ------------------------------------------------------------------
    // An item button was touched: places that item.
    void itemTouched(engine::Node* sender, int itemId) override;
    // Only while idle: makes the item and sets it on a free cell beside the fox. 1 when the item
    // was made (placed, or refused for want of room), 0 otherwise.
    virtual int placePlayerItem(unsigned int itemId);

    // --- Scripted actions (items and floors) ----------------------------------------------------
    // Cowers before a blast (state 3) until the field's running actions are over.
    void evacuate();
    // Works the jackhammer (state 4): shakes, throws dust and rubble; the jackhammer walks the
    // fox back when it is done.
    void dig();
    // Pumps the air blocker (state 5) for 1.5 s, then stands.
    void pumping();
    // Steers the drone; the player keeps control (state 1).
    void controldrone();
    // The teleport: after `delay` the picture fades out (state 6) or in (back to state 1) over
    // `duration`, then `then` runs (when given).
    void fadeInOut(bool fadeIn, float delay, float duration, std::function<void()> then = {});

    // --- End of play --------------------------------------------------------------------------
    // Cheers at the end of a cleared stage (final state 8); not once dying.
    void hurray();
    // Listener of "EVT_FOX_DIE": the first outcome wins (a dying or cheering fox ignores it);
    // the fox dies for good (final state 7) and its ghost hands over to the stage's failure.
    void onBeginFoxDeath(const engine::CustomEvent& event);
    // The burn death: flames, flicker and smoke, then the burnt death frame after 3.1 s.
    void burningPlayer(FoxDie kind);
    // One flame tongue on `layer` at `position` and depth `z` that rises and goes out.
    static void flameAnimation(engine::Node* layer, engine::Vec2 position, int z, float scale, float delay);
    // The death frame for the facing, kind and angle, and whether it is shown mirrored (`mirror`
    // is only ever set to true); empty when the kind has none.
    [[nodiscard]] static std::string getDieFilename(int direction, FoxDie kind, float angle, bool& mirror);

protected:
    GFox();
    [[nodiscard]] bool init();

private:
    // A unit move of the route: x the column, y the row.
    using TrackPoint = GFindThewayAlgorithm::MovePoint;

    void registerListeners();
    void removeListeners();
    void onFallDone();
    void onPauseGame();
    void onResumeGame();

    // Walking.
    [[nodiscard]] std::vector<std::int32_t> buildWalkMap() const;
    void planRoute(int row, int col);
    void startRun(bool fresh);
    // A straight run from the next cell on as far as the track keeps going that way; `progress`
    // is the part of the first cell already walked.
    void runMoveAction(int direction, int row, int col, float secondsPerCell, float progress = 0);
    void onMoving(float dt);
    void onMoving2(float dt);
    void onEndRun();
    // On the open exit the walk ends with the clear: true when it did.
    bool clearOnOpenExit();
    void stopMoveTimers();
    // The speed-up ended mid-run: the rest of the run goes on at the slower pace.
    void slowDownRun();

    // Pictures and sound.
    [[nodiscard]] engine::Sprite* sprite() const;
    void showFrame(const char* frontPrefix, const char* backPrefix, int number);
    void turnTo(int direction);
    void loopRunAnimation(float secondsPerFrame);
    void startIdleTimer();
    void onIdle(float dt);
    void leaveAfterImage(float dt);
    void startFootstep();
    void stopFootstep();
    void centerStageOn(engine::Vec2 point, float scale, float duration, bool bounce, float delay) const;

    // Actions and deaths (GFoxActions.cpp, GFoxDeath.cpp).
    // Ends whatever the fox did before a scripted action: the idle timer and the picture's actions.
    void stopForAction();
    void showDigDust(engine::Node* field, engine::Vec2 at, int depth) const;
    void showDigRubble(engine::Node* field, engine::Vec2 at, int depth) const;
    void onPumpingDone(float dt);
    void removeTube();
    // The kind's own start; returns the seconds before the ghost rises.
    float beginDeathOfKind(FoxDie kind, float angle);
    void showDeathFrame(FoxDie kind, float angle);
    void addBrokenArrow(float angle);
    void releaseGhost(engine::Vec2 from, float delay);
    void showExclamation(engine::Vec2 at);
    void onBurn(float dt);
    void onBurnDone(float dt);
    void showBurnSmoke(engine::Node* field, engine::Vec2 at, int depth) const;

    // Timed statuses and hits.
    [[nodiscard]] bool isUntouchable() const;
    void onSpeedupTick(float dt);
    void onGhostTick(float dt);

    // Item placement.
    // The free neighbour for the item: the one the fox faces, else the first in the order
    // row + 1, column + 1, column - 1, row - 1.
    [[nodiscard]] bool findItemPlace(GItem& item, MRowcol& place) const;
    // "No room for the item here", beside the fox.
    void showNoRoomBalloon() const;

    MRowcol m_cell;
    MRowcol m_passingCell;
    MRowcol m_pendingTarget;
    // Last cell of the straight run under way.
    MRowcol m_runEnd;
    int m_direction = kDirectionRowUp;
    int m_runSteps = 1;
    // Cell boundaries of the run under way still to come, its end included.
    int m_boundariesLeft = 0;
    unsigned int m_state = kStateNotPlaced;
    unsigned int m_specialFlags = 0;
    // Remaining unit moves; back() is the next cell to enter, front() the final target.
    std::vector<TrackPoint> m_track;
    int m_footstepSoundId = -1;
    int m_pumpSoundId = -1;
    std::int16_t m_speedupSeconds = 0;
    std::int16_t m_ghostSeconds = 0;

    engine::Ref<engine::EventListenerCustom> m_dieListener;
    engine::Ref<engine::EventListenerCustom> m_pauseListener;
    engine::Ref<engine::EventListenerCustom> m_resumeListener;
    engine::Ref<engine::EventListenerCustom> m_soundOffListener;
};

// Lets the tutorial veto an item before the fox places it.
class FoxTutorialDelegate {
public:
    virtual ~FoxTutorialDelegate() = default;
    // False keeps the fox from placing the item.
    virtual bool onBeforePlaceItem(int itemId) = 0;
};

// The fox of the tutorial stage: the same fox, whose item placement the lesson may veto.
class GFoxTutorial : public GFox {
public:
    static engine::Ref<GFoxTutorial> create();

    // Not owned; null (the default) for none.
    void setDelegate(FoxTutorialDelegate* delegate) { m_delegate = delegate; }
    int placePlayerItem(unsigned int itemId) override;

protected:
    GFoxTutorial() = default;

private:
    FoxTutorialDelegate* m_delegate = nullptr;
};

} // namespace DenGame
