// Recording a stage that cannot be loaded and ending the game over it.
#include "app/GStageLoadFailure.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

namespace DenGame {
namespace {

std::string& failedFile()
{
    static std::string file;
    return file;
}

} // namespace

void reportStageLoadFailure(std::string_view stageFile)
{
    failedFile() = stageFile;
    engine::log::error("stage", "cannot load the stage file '" + std::string(stageFile) + "'");
    engine::Director::instance().end();
}

const std::string& failedStageFile()
{
    return failedFile();
}

void clearStageLoadFailure()
{
    failedFile().clear();
}

} // namespace DenGame
