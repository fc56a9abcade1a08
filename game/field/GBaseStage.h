// The root layer of a stage scene: the chapter's background, the play field (tag 1), the stage
// interface (tag 2) and the top layer (tag 3), the back key, and centring the board on a point.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Scene;
class Sprite;
}

namespace DenGame {

class GBaseField;

class GBaseStage : public engine::Layer {
public:
    // Tags of the stage's children.
    static constexpr int kFieldTag = 1;
    static constexpr int kUiTag = 2;
    static constexpr int kBrushtrailTag = 3;
    static constexpr int kQuitDialogTag = 8;

    // A scene holding one stage at depth 1: the tutorial stage for a code below 1, else a normal
    // stage. Null when that stage cannot be made.
    static engine::Ref<engine::Scene> createScene(int code);

    [[nodiscard]] GBaseField* getFieldLayer() const;
    [[nodiscard]] engine::Node* getUiLayer() const;
    [[nodiscard]] engine::Layer* getBrushtrailLayer() const;

    // Scales the field to `scale` and moves it so that the field point `target` sits 50 points
    // below the window centre: at once, or after `delay` over `duration` seconds (bouncing in
    // at the end when `bounce`, else slowing down).
    virtual void centerPosition(
        const engine::Vec2& target, float scale, bool animate, float duration, bool bounce, float delay);

    void onEnter() override;
    void onExit() override;

    // The quit dialog's buttons: 1 ends the game, 2 closes the dialog.
    virtual void onAlarmButton(engine::Node* sender, int tag);

protected:
    GBaseStage() = default;
    // Clears the stage model, loads the option pictures, adds the top layer and starts
    // listening for the back key.
    [[nodiscard]] bool init();
    // The back key was released: the quit dialog, unless it is up already.
    virtual void onBackKey();

private:
    // Centres the chapter's background in the window, covering it.
    void fitBackground();

    engine::Ref<engine::EventListenerKeyboard> m_keyboardListener;
    engine::Ref<engine::EventListenerCustom> m_resizeListener;
    // Held, not borrowed: a stage may remove its children before this layer leaves the scene.
    engine::Ref<engine::Sprite> m_background;
};

} // namespace DenGame
