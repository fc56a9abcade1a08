// The stage of normal levels: its field (tag 1) and interface (tag 2), and what follows play:
// the clear and its sequence, the chapter's ending after the last level, the failure notice and
// the options view, the retry, the speed-up and ghost countdowns and the trophy notices.
#pragma once

#include "field/GBaseStage.h"

#include <array>
#include <string>

namespace DenGame {

class GGameStage : public GBaseStage {
public:
    // Tags and names of the stage's children.
    static constexpr int kDimmingTag = 4;
    static constexpr int kOptionViewTag = 7;
    static constexpr int kClearBandsTag = 11;
    static constexpr int kSpeedupCounterTag = 30;
    static constexpr int kGhostCounterTag = 31;
    static constexpr int kCrystalTag = 501;

    // Becomes g_stage.
    static engine::Ref<GGameStage> create();
    ~GGameStage() override;

    // Shows the notice of the trophy (0 to 7); stores nothing.
    void obtainTrophy(int index);
    // Pauses the stage and opens the options view after `delay` seconds, unless one is open.
    void showOptionView(float delay);
    // Resumes the stage and lifts the dimming (the view removes itself).
    void hideOptionView();
    // The fox's death has played out: the failure notice, then the options view.
    void procDie();

    // Seconds of the pickup countdowns now left.
    [[nodiscard]] int getSpeedupSeconds() const { return m_pickups[0].secondsLeft; }
    [[nodiscard]] int getGhostSeconds() const { return m_pickups[1].secondsLeft; }

    // Stops the sounds, adds the field and the interface, listens for the stage's events and lays
    // out the stage of g_chapter and g_level. A stage that cannot be loaded is not shown: the
    // game reports its file and ends.
    void onEnter() override;
    void onExit() override;

protected:
    GGameStage() = default;

private:
    // One of the two pickup countdowns: speed-up (0) and ghost (1).
    struct Pickup {
        int secondsLeft = 0;
    };

    void registerListeners();
    void removeListeners();

    // Outcome (GGameStageOutcome.cpp, GGameStageClear.cpp).
    void onClearGame();
    void onShowClearScene();
    void addClearBand(bool upper);
    void onShowEndingScene();
    void onRetry();
    void showFailureNotice();

    // Pickup countdowns (GGameStagePickups.cpp).
    void onGetPickup(int which, unsigned int seconds);
    void onCountdown(int which);
    void removePickupMark(int which);
    void stopPickups();

    // Parts of the stage that join the game later (GGameStageHooks.cpp).
    void createStageUi();
    [[nodiscard]] engine::Ref<engine::Node> createOptionView();
    // Items of the stage left over in the item panel; 0 when the stage gave none.
    [[nodiscard]] int remainItemCount() const;
    // The text of the "play_msg" section of the message catalogue.
    [[nodiscard]] static std::string playMessage(const std::string& key);
    // Where a cleared stage leads, through a 1 s fade: the chapter map.
    static void leaveClearedStage();
    // After the main chapter's last level: the ending scene, through a 2 s fade.
    static void showEndingScene();

    std::array<Pickup, 2> m_pickups {};
    // Whether this play has been cleared: the clear runs once.
    bool m_cleared = false;
    std::array<engine::Ref<engine::EventListenerCustom>, 7> m_listeners {};
};

} // namespace DenGame
