// The chapter map: both chapters' stages as pages of a strip, with their pictures, numbers,
// stars and marks; starting a stage, skipping one, the reward after a clear, the trophy view,
// the guide of the extra chapter, the all-clear scene and the back key.
#pragma once

#include "app/GPlayerView.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "map/GScrollNode.h"

#include <functional>

namespace engine {
class Scene;
}

namespace DenGame {

class GSpriteButton;

class GMapScene : public engine::Layer, public GScrollNodeDelegate, public GPlayerView {
public:
    // Tags and names of the map's children.
    static constexpr int kLayerTag = 10;
    static constexpr int kPage1Tag = 1;
    static constexpr int kPage2Tag = 2;
    static constexpr int kStripTag = 10;
    static constexpr int kTrophyStripTag = 11;
    static constexpr int kTrophyDimTag = 12;
    static constexpr int kTrophyBarTag = 13;
    static constexpr int kTrophyTitleTag = 14;
    static constexpr int kBackgroundTag = 20;
    static constexpr int kMenuTag = 21;
    static constexpr int kNewTrophyMarkTag = 5;
    // Inside a strip: a stage's picture has its number as tag, its mark the number + 1000.
    static constexpr int kMarkTagOffset = 1000;
    static constexpr int kSkipButtonTag = 900;
    static constexpr const char* kTrophyButtonName = "btn_trophy";
    static constexpr const char* kChapterHighlightName = "chapter_btn";
    static constexpr const char* kAlertWindowName = "alert_window";
    static constexpr const char* kGuideWindowName = "guide_window";
    static constexpr const char* kAllClearName = "map_brushtrail";

    // Cell states of a stage.
    static constexpr int kStateNotDone = 0;
    static constexpr int kStateCleared = 1;
    static constexpr int kStateSkipped = 2;

    // A scene holding a new map layer (z-order 10, tag 10).
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<GMapScene> create();
    // Difficulty of a stage: 0 to 5 filled stars.
    [[nodiscard]] static int getStars(int chapter, int stage);

    // Builds the page of a chapter whose first `clearLevel` stages are done.
    void loadPage(engine::Node* page, int chapter, int clearLevel);
    void addStage(GScrollNode* strip, int chapter, int stage, int state, bool withSkipButton, engine::Size screen,
        int stars);

    // GScrollNodeDelegate: a tap on a stage starts it; coming to rest snaps to a page.
    void nodeFocus(GScrollNode*) override { }
    void nodeCellTouched(GScrollNode* node, long index, engine::Vec2 point) override;
    void nodeScrollFirst(GScrollNode*) override { }
    void nodeScrollLast(GScrollNode*, unsigned long) override { }
    void nodeScrollEnd(GScrollNode* node) override;
    void nodeScrollMove(GScrollNode*) override { }

    void menuMainChapter(engine::Node* sender);
    void menuExtraChapter(engine::Node* sender);
    void onTouchTrophyButton(engine::Node* sender, int tag);
    void onHideTrophy(engine::Node* sender);
    void onGiveup(engine::Node* sender, int tag);
    void onGivupViewButton(engine::Node* sender, int tag);
    void onExtraGuideButton(engine::Node* sender, int tag);

    void showClearAnimation();
    void showAllClearScene();
    void showExtraGuide();
    // Any skipped stage among the chapter's stages but the last.
    [[nodiscard]] bool hasUncompleteStage(int chapter) const;

    // GPlayerView: "map:C"; stage, skip, main, extra, trophy, trophy-view, ok, cancel, guide-ok.
    [[nodiscard]] std::string playerSceneName() const override;
    [[nodiscard]] std::optional<GPressTarget> playerPressTarget(std::string_view name, int index) const override;
    [[nodiscard]] bool playerIsSettled() const override;
    // "map chapter=C page=P dark=STAGES clear=STAGES skipped=STAGES skip=S": the page on screen,
    // the stages whose pictures are dark, that carry the clear stamp or the cross, and where the
    // skip button is; STAGES as ranges ("1-3,5"), "-" for none.
    [[nodiscard]] std::string playerDump() const override;

    void onEnter() override;
    void onExit() override;

protected:
    GMapScene() = default;
    bool init();
    // The back key was released: the game ends.
    virtual void onBackKey();

private:
    [[nodiscard]] GScrollNode* strip(int chapter) const;
    [[nodiscard]] GScrollNode* currentStrip() const { return strip(m_shownChapter); }
    [[nodiscard]] GSpriteButton* trophyButton() const;
    void enableControls(bool enable);
    void addChapterMenu();
    void addTrophyButton();
    // A window of the three black slices, w wide, at the centre, growing in.
    engine::Node* openWindow(const char* name, float width);
    void closeWindow(engine::Node* window);
    // The window of that name that is open and not closing, or null.
    [[nodiscard]] engine::Node* openWindowNamed(const char* name) const;
    // The message as a window's label.
    void addWindowText(engine::Node* window, const char* key, int fontSize);
    void showLockedMessage();
    void switchChapter(int chapter);
    void startStage(int stage);
    // Runs `step` after `delay` seconds as an action of the map, so that it stops with the map.
    void later(float delay, std::function<void()> step);
    // Trophy view (GMapSceneTrophies.cpp).
    void addTrophyCard(GScrollNode* trophies, int index, float delay);
    void closeTrophyView();

    engine::Ref<engine::EventListenerKeyboard> m_keyboardListener;
    // The chapter whose page is on screen (g_chapter follows the buttons; this follows the pages).
    int m_shownChapter = 1;
    // A scene change was asked for.
    bool m_leaving = false;
    // The one skip that a confirmation window may apply.
    bool m_skipPending = false;
};

} // namespace DenGame
