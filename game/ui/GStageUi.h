// The frame around a stage's field: the decorations along the top, the stage number and the
// option button that opens the options view. The tutorial's frame has none of these.
#pragma once

#include "app/GPlayerView.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

#include <array>
#include <optional>
#include <string_view>

namespace DenGame {

class GBaseStage;
class GSpriteButton;

class GStageUi : public engine::Layer {
public:
    // The batch of the frame's pictures, and the option button in it.
    static constexpr int kBatchTag = 100;
    static constexpr int kOptionButtonTag = 100;
    static constexpr int kLevelLabelTag = 101;

    static engine::Ref<GStageUi> create(bool tutorial);

    // Loads the frame's atlas; a normal stage's frame also gets its pictures, number, button and
    // listeners.
    void loadUi(bool tutorial);
    void enableButtons(bool enable);
    // The option button: asks the stage to show the options view and pauses the game.
    void onOption(engine::Node* sender, int tag);

    // Null in the tutorial.
    [[nodiscard]] GSpriteButton* optionButton() const;
    // The stage number as shown ("07"); empty in the tutorial.
    [[nodiscard]] std::string levelText() const;

    void onExit() override;

private:
    GStageUi() = default;
    void registerListeners();
    void removeListeners();
    // Puts the pictures along the window's top edge (again after a resize).
    void layout();

    std::array<engine::Ref<engine::EventListenerCustom>, 5> m_listeners {};
    engine::Ref<engine::EventListenerCustom> m_resizeListener;
    bool m_atlasLoaded = false;
};

// What the headless player presses on a stage: the option button (`option`), the options
// view's buttons (`opt-map` ... `opt-close`), and `ok` / `cancel` of the language confirmation,
// or of the quit dialog when no confirmation is up, and `next` / `close` of the presenter's
// balloon (whichever its page shows).
[[nodiscard]] std::optional<GPressTarget> stagePressTarget(const GBaseStage& stage, std::string_view name);

} // namespace DenGame
