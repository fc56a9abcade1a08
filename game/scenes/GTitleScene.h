// The first scene of the game: a landscape drifting sideways, the logo and the start button.
// Entering it settles the start-up values (sound on a fresh install, language, chapter, level).
#pragma once

#include "app/GPlayerView.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace DenGame {

class GTitleScene : public engine::Layer, public GPlayerView {
public:
    // Tag of the title layer in its scene (z-order 1).
    static constexpr int kLayerTag = 10;
    // Name of the start button.
    static constexpr const char* kStartButtonName = "title_start";

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<GTitleScene> create();

    // The start button: the intro until it was seen once; then the tutorial stage while it is not
    // finished, else the chapter map, both through the loading scene. A 1 s fade either way.
    void onStartGame(engine::Node* sender, int tag);

    void onEnter() override;
    void onExit() override;

    // "title"; "start" presses the start button (disabled while it fades in); settled once the
    // logo and the button have faded in and the landscape has drifted.
    [[nodiscard]] std::string playerSceneName() const override { return "title"; }
    [[nodiscard]] std::optional<GPressTarget> playerPressTarget(std::string_view name, int index) const override;
    [[nodiscard]] bool playerIsSettled() const override;

protected:
    GTitleScene() = default;

private:
    engine::Ref<engine::EventListenerKeyboard> m_keyboardListener;
    engine::Ref<engine::EventListenerCustom> m_resizeListener;
    // The visible width the landscape was last fitted to.
    float m_windowWidth = 0;
};

} // namespace DenGame
