// Checks that a stage which reads cleanly also makes sense in play: an entrance the fox can stand
// on, an exit on a floor and apart from the entrance, arrow traps that tick forward, multi-cell
// objects that do not overlap, no key written twice. What it finds is reported as a warning with
// its place in the document; the stage still loads as written.
#pragma once

#include "stage/StageDocument.h"

#include <rapidjson/document.h>

#include <vector>

namespace DenGame {

// Appends a StageProblem of severity Warning for everything in `document` (read from `root`)
// that makes no sense.
void checkStageMeaning(const rapidjson::Value& root, const StageDocument& document, std::vector<StageProblem>& problems);

} // namespace DenGame
