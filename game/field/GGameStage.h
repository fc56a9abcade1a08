// The stage of normal levels: its field (tag 1) and the place of its stage interface (tag 2).
#pragma once

#include "field/GBaseStage.h"

namespace DenGame {

class GGameStage : public GBaseStage {
public:
    // Becomes g_stage.
    static engine::Ref<GGameStage> create();
    ~GGameStage() override;

    // Stops the sounds, adds the field and lays out the stage of g_chapter and g_level. A stage
    // that cannot be loaded is not shown: the game reports its file and ends.
    void onEnter() override;
    void onExit() override;

protected:
    GGameStage() = default;

private:
    // The stage interface (tag 2) joins the stage later.
    void createStageUi();
};

} // namespace DenGame
