// What the floors share: the play field they lie on.
#pragma once

#include "app/GGlobals.h"
#include "field/GBaseField.h"
#include "field/GBaseStage.h"

namespace DenGame::floors {

// The field layer of the running stage; null when no stage runs.
[[nodiscard]] inline GBaseField* fieldLayer()
{
    return g_stage ? g_stage->getFieldLayer() : nullptr;
}

} // namespace DenGame::floors
