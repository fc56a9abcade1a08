// The short picture story before the tutorial: four pictures with captions that slide in from
// the left, each for a fixed time or until the player taps; then the tutorial stage.
#pragma once

#include "app/GPlayerView.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace DenGame {

class GIntroScene : public engine::Layer, public GPlayerView {
public:
    static constexpr int kPageCount = 4;
    // Tags of the picture and the caption now shown.
    static constexpr int kPictureTag = 10;
    static constexpr int kCaptionTag = 11;

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<GIntroScene> create();

    // Shows the current page: its picture and caption slide in.
    void showScene();
    // Moves on (a tap, or the end of a page's time): the page slides out and the next comes in,
    // or, after the last, the intro ends. Nothing while touches are locked.
    void onNextScene(engine::Node* sender);
    void onEnableTouch(float dt);
    // Remembers that the intro was seen and fades to the loading scene of the tutorial stage.
    void onIntroSceneDone(float dt);

    [[nodiscard]] int getPage() const { return m_page; }
    [[nodiscard]] bool isTouchLocked() const { return m_touchLocked; }

    void onEnter() override;
    void onExit() override;

    // "intro"; "next" taps the screen (disabled while taps are locked); settled while a page is
    // shown in full and waits for its time or a tap.
    [[nodiscard]] std::string playerSceneName() const override { return "intro"; }
    [[nodiscard]] std::optional<GPressTarget> playerPressTarget(std::string_view name, int index) const override;
    [[nodiscard]] bool playerIsSettled() const override;

protected:
    GIntroScene() = default;

private:
    // Stops the node's own timer and sends it out to the right, `delay` seconds from now.
    void slideOut(engine::Node* node, float delay);

    int m_page = 1;
    engine::Node* m_picture = nullptr;
    engine::Node* m_caption = nullptr;
    bool m_touchLocked = false;
    engine::Ref<engine::EventListenerTouchAllAtOnce> m_touchListener;
    engine::Ref<engine::EventListenerKeyboard> m_keyboardListener;
};

} // namespace DenGame
