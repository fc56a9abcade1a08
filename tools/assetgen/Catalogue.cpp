// The list of picture jobs and how one is run.
#include "Catalogue.h"

#include "ContactSheet.h"
#include "Families.h"
#include "FileOut.h"

#include <cstdio>
#include <exception>

namespace assetgen {

// Holds the table of picture jobs and runs one at a time. A job's fill function puts named
// pictures into an Atlas; for a Files job that Atlas is just the container, and its frame names
// are read back as output paths. runPictureJob fills first, then checks, writes the game files and
// finally draws the contact sheet. A failed fill ends the job at once, while later faults are
// gathered in one flag so that the remaining steps can still report theirs.
std::vector<PictureJob> pictureJobs(const std::filesystem::path& stageFolder)
{
    using K = PictureJob::Kind;
    auto atlas = [](std::string name, std::function<void(Atlas&)> fill) {
        return PictureJob { std::move(name), K::Atlas, std::move(fill) };
    };
    // Atlases whose frames are all checked for drawings cut at the frame's edge.
    auto whole = [](std::string name, std::function<void(Atlas&)> fill) {
        return PictureJob { std::move(name), K::Atlas, std::move(fill), true };
    };
    // Entries without a helper rely on the member order of PictureJob: name, kind, fill. The
    // thumbnails job captures stageFolder by value because its fill runs after this function has
    // returned.
    return {
        whole("fox_action", addFox),
        { "stage_thumbnails", K::Files, [stageFolder](Atlas& files) { addStageThumbnails(files, stageFolder); } },
        atlas("intro_scene", addIntro),
        atlas("ending_scene", addEnding),
        { "scene_pictures", K::Files, addSceneFiles },
        atlas("stage_lower", [](Atlas& a) { addFloors(a, 1); }),
        atlas("stage_lower2", [](Atlas& a) { addFloors(a, 2); }),
        atlas("stage_deco", [](Atlas& a) { addWalls(a, 1); }),
        atlas("stage_deco2", [](Atlas& a) { addWalls(a, 2); }),
        whole("stage_higher", addObstacles),
        atlas("effect_flame", addFlameEffects),
        atlas("game_effect", addGameEffects),
        whole("effect_explosion", addExplosionEffects),
        atlas("effect_blend", addBlendEffects),
        atlas("user_item", addPlayerItems),
        atlas("stage_bkgnd1", [](Atlas& a) { addStageBackground(a, 1); }),
        atlas("stage_bkgnd2", [](Atlas& a) { addStageBackground(a, 2); }),
        atlas("game_title", addTitle),
        atlas("game_tutorial", addTutorial),
        atlas("option_ui", addOptionUi),
        atlas("map_scene", addMapScene),
        atlas("game_trophies", addTrophies),
        atlas("stage_lower_deco", addFloorDecorations),
        atlas("field_item", addFieldItems),
        atlas("stage_button", addActionButtons),
        atlas("stage_hint", addHintPanel),
        atlas("stage_ui_deco", addStageUiDeco),
        atlas("stage_number", addStageNumbers),
        atlas("stage_etc", addStageEtc),
        { "interface_pictures", K::Files, addInterfaceFiles },
    };
}

bool runPictureJob(const PictureJob& job, const std::filesystem::path& dataDir, const std::filesystem::path& contactDir)
{
    Atlas pictures(job.name);
    // Nothing has been written at this point, so a failed fill leaves no output of this job, not
    // even a contact sheet.
    try {
        job.fill(pictures);
    } catch (const std::exception& failure) { // AssetFailure, or a library's own error
        std::fprintf(stderr, "assetgen: cannot make %s: %s\n", job.name.c_str(), failure.what());
        return false;
    }
    bool ok = true;
    if (job.kind == PictureJob::Kind::Atlas && job.framesHoldTheirDrawing) {
        // The loop goes on after the first cut frame, so one run names them all.
        for (const std::string& frame : pictures.framesCutAtTheirEdges()) {
            std::fprintf(stderr, "assetgen: %s: frame %s: its drawing is cut at the frame's edge\n", job.name.c_str(),
                frame.c_str());
            ok = false;
        }
    }
    if (job.kind == PictureJob::Kind::Atlas) {
        // One refused frame stops the whole atlas: writeAtlas is not called when ok is already
        // false.
        ok = ok && writeAtlas(pictures, dataDir);
    } else {
        for (const auto& [path, picture] : pictures.pictures()) {
            // A file that fails does not stop the others; the job still returns false at the end.
            if (!writePng(dataDir / path, picture)) {
                std::fprintf(stderr, "assetgen: cannot make %s (%s)\n", path.c_str(), job.name.c_str());
                ok = false;
            }
        }
    }
    // The sheet is written also when a frame is refused, so that the fault can be seen.
    if (!contactDir.empty()) {
        // writePng stands left of && on purpose: with the operands swapped, an earlier failure
        // would skip the sheet.
        ok = writePng(contactDir / (job.name + ".png"), contactSheet(job.name, pictures.pictures())) && ok;
    }
    return ok;
}

} // namespace assetgen
