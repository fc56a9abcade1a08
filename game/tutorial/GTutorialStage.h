// The tutorial's stage scene: the tutorial field (tag 1) and the stage interface without its
// option button and number (tag 2). A tutorial stage that cannot be loaded opens the chapter map.
#pragma once

#include "field/GBaseStage.h"

namespace DenGame {

class GTutorialStage : public GBaseStage {
public:
    // Loads the texts of the tutorial and of play; becomes g_stage.
    static engine::Ref<GTutorialStage> create();
    ~GTutorialStage() override;

    void onEnter() override;
    void onExit() override;

private:
    GTutorialStage() = default;
};

} // namespace DenGame
