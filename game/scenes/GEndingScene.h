// The epilogue after the last stage of the main chapter: an open book on which two pictures with
// their texts fade in one after the other, a closing banner slides in, then the credits roll.
#pragma once

#include "app/GPlayerView.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace DenGame {

class GEndingScene : public engine::Layer, public GPlayerView {
public:
    // Tag of the ending layer in its scene (z-order 10).
    static constexpr int kLayerTag = 10;
    static constexpr const char* kBookName = "story_book";
    static constexpr const char* kCreditsName = "credits_layer";

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<GEndingScene> create();

    // The second page of the book: its picture and text, and the closing banner.
    void onStartFadeoutScene1(engine::Node* sender);
    // The credits roll over the ending.
    void onEndingCredits(float dt);
    // Stops every sound and fades to the chapter map in 1 s.
    void returnMapScene();

    void onEnter() override;
    void onExit() override;

    // "ending"; "credits" touches the credits once they roll (disabled while they close);
    // settled once the credits have faded in.
    [[nodiscard]] std::string playerSceneName() const override { return "ending"; }
    [[nodiscard]] std::optional<GPressTarget> playerPressTarget(std::string_view name, int index) const override;
    [[nodiscard]] bool playerIsSettled() const override;

protected:
    GEndingScene() = default;

private:
    engine::Ref<engine::EventListenerKeyboard> m_keyboardListener;
};

} // namespace DenGame
