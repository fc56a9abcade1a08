// The hint panel at the right edge of the stage screen: the hint button opens a column of step
// buttons; a step zooms the board to its first cell and marks each of its cells with blinking
// corner brackets and a hopping picture of the item to place there (or of the fox) while a soft
// bell loops; the close button folds everything away.
#pragma once

#include "engine/scene/Node.h"

namespace DenGame {

class GSpriteButton;

class GHintPanel : public engine::Node {
public:
    // The panel's tag and depth in the stage layer.
    static constexpr int kTag = 10;
    static constexpr int kDepth = 5;
    // Tags of its buttons: the hint button, the close button and step n at kStepTag + n - 1.
    static constexpr int kHintTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kStepTag = 10;
    static constexpr int kMaxSteps = 4;

    // Anchored at its bottom right, at (window width + 8, 0); it has no size of its own.
    static engine::Ref<GHintPanel> create();

    // Every button calls this: 1 hint, 2 close, 10 to 13 step 1 to 4.
    void onHintButton(engine::Node* button, int tag);
    // The field locks or unlocks the hint button; with `close` it also folds an open panel away.
    // While locked, no animation of the panel turns the button on again.
    void enableMainButton(bool enable, bool close);

    // The step now marked on the board, or -1.
    [[nodiscard]] int getShownGroup() const { return m_shownGroup; }
    [[nodiscard]] bool isOpen() const { return m_open; }
    // The looping bell's sound id, or -1.
    [[nodiscard]] int getBellSound() const { return m_bellSound; }

    void onEnter() override;
    void onExit() override;

private:
    GHintPanel() = default;

    GSpriteButton* button(int tag) const;
    void showHintButtons(bool show);
    static void showStepButton(GSpriteButton& button, float delay, bool show);
    void showButton(GSpriteButton& button, float delay);
    static void hideButton(GSpriteButton& button);
    void showIndicatorWithObject(int k, int row, int col, unsigned int item, float delay);
    void hideIndicatorWithObject(int group);
    void open();
    void close();
    void showStep(int group);
    void stopBell();

    int m_shownGroup = -1;
    bool m_open = false;
    int m_bellSound = -1;
    // The field holds the hint button off (an action runs, the game is paused or over).
    bool m_locked = true;
};

} // namespace DenGame
