// The loading scene through which the game enters a stage or the chapter map: a picture and
// "Loading.....", then, 1.2 s later, a fade to the scene its next-scene code names.
#pragma once

#include "app/GPlayerView.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace DenGame {

class GGameScene : public engine::Layer, public GPlayerView {
public:
    // Next-scene codes.
    static constexpr int kTutorialStage = 0;
    static constexpr int kChapterMap = 1;
    static constexpr int kNormalStage = 2;
    // Tag of the loading layer in its scene.
    static constexpr int kLayerTag = 10;

    // A scene holding one loading layer (depth 1, tag 10) that leads to the scene of `code`.
    static engine::Ref<engine::Scene> createScene(int code);
    static engine::Ref<GGameScene> create();
    // The scene that a code leads to, made now: the chapter map for 1, else a stage scene. Null
    // when it cannot be made.
    static engine::Ref<engine::Scene> createNextScene(int code);

    virtual void setNextScene(int code) { m_nextScene = code; }
    [[nodiscard]] virtual int getNextScene() const { return m_nextScene; }

    // Replaces the running scene with the one of the code through a 1 s fade.
    void onNextScene(float dt);

    void onEnter() override;

    // "loading:CODE"; it has nothing to press and is never settled (it always leads on).
    [[nodiscard]] std::string playerSceneName() const override;
    [[nodiscard]] std::optional<GPressTarget> playerPressTarget(std::string_view, int) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] bool playerIsSettled() const override { return false; }

protected:
    GGameScene() = default;

private:
    int m_nextScene = kTutorialStage;
};

} // namespace DenGame
