// The pause panel of a stage, opened by the option button and after a failure: back to the map,
// retry, the sound switch, the language (with a confirmation), the credits and close.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace DenGame {

class GSpriteButton;

class GOptionView : public engine::Node {
public:
    // Children.
    static constexpr int kMainPanelTag = 1;
    static constexpr int kConfirmPanelTag = 2;
    // The main panel's buttons.
    static constexpr int kMapTag = 1;
    static constexpr int kRetryTag = 2;
    static constexpr int kSoundTag = 3;
    static constexpr int kEnglishTag = 4;
    static constexpr int kKoreanTag = 5;
    static constexpr int kRussianTag = 6;
    static constexpr int kCreditsTag = 7;
    static constexpr int kCloseTag = 8;
    // The confirmation's buttons.
    static constexpr int kConfirmOkTag = 1;
    static constexpr int kConfirmCancelTag = 2;

    static engine::Ref<GOptionView> create();

    // The main panel's buttons, by tag (1 to 8).
    void onTouchedOptionButton(engine::Node* sender, int tag);
    // Asks whether to switch to the language (1 English, 2 Korean, 3 Russian); the main panel
    // hides, and its buttons are disabled, until the answer.
    void showConfirmLanguage(int language);
    // The confirmation's buttons: 1 switches the language and closes the view, 2 goes back.
    void onTouchedLanguageButton(engine::Node* sender, int tag);

    // The main panel's button (1 to 8), or the confirmation's (1, 2); null when not shown.
    [[nodiscard]] GSpriteButton* mainButton(int tag) const;
    [[nodiscard]] GSpriteButton* confirmButton(int tag) const;
    // Leaving: up out of the window, then gone. It gives up its tag at once, so that the stage can
    // open a new view while this one is still on its way out.
    [[nodiscard]] bool isClosing() const { return m_closing; }

    // Builds the panel and listens for the back key (released: the credits).
    void onEnter() override;
    void onExit() override;

private:
    GOptionView() = default;
    void buildMainPanel();
    void enableMainPanel(bool enable);
    void close();

    int m_language = 0;
    bool m_closing = false;
    engine::Ref<engine::EventListenerKeyboard> m_keyboardListener;
};

} // namespace DenGame
