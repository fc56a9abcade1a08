// A stage file that cannot be loaded. Until the chapter map can take the player back, the game
// names the file in an error line and ends; the entry point then exits with a non-zero status.
#pragma once

#include <string>
#include <string_view>

namespace DenGame {

// Records the file, writes the error line (tag "stage") and asks the director to end.
void reportStageLoadFailure(std::string_view stageFile);
// The file of the stage that could not be loaded; empty while every stage loaded.
[[nodiscard]] const std::string& failedStageFile();
// Forgets a recorded failure (for runs of the engine after the first, as in tests).
void clearStageLoadFailure();

} // namespace DenGame
