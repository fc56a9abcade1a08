// The advice a stage may open before play: the presenter fox and the pages of the item the stage
// brings in; play waits until the last page is closed.
#include "field/GGameField.h"

#include "app/GameEvents.h"
#include "engine/resource/SpriteFrameCache.h"
#include "field/GBaseStage.h"
#include "text/GAVCenter.h"
#include "text/GMsgCenter.h"
#include "tutorial/GStageBrushtrail.h"
#include "tutorial/GTutorialBalloon.h"

#include <vector>

namespace DenGame {
namespace {

// Holds back the start of a normal stage to explain an item. onReadyCompleteForGame calls
// showAdvice with the stage's tutorial step; false lets play start at once, while true leaves the
// start to onCloseMessageBalloon. In between, play is disabled and the presenter fox stands on the
// stage's top layer with the balloon.
constexpr const char* kAtlas = "game_tutorial.plist";
constexpr float kOpeningSeconds = 0.35f;

// The rows of kPages fill these fields by position, so both must keep the same order.
struct AdvicePage {
    int step;
    engine::Size size;
    engine::Vec2 position;
    const char* picture;
    float pictureScale;
    engine::Vec2 picturePosition;
    const char* message;
    engine::Vec2 textPosition;
    float fontSize;
};

// Pages are added in table order, and a step may have several rows: step 1 shows p7, then p8.
constexpr AdvicePage kPages[] = {
    { 1, { 820, 380 }, { 100, 410 }, "tutorial_supermatress.png", 0.9f, { 300, -30 }, "p7", { 280, -250 }, 30 },
    { 1, { 820, 430 }, { 100, 450 }, "tutorial_place_items.png", 0.9f, { 300, -30 }, "p8", { 280, -305 }, 30 },
    { 2, { 820, 340 }, { 100, 380 }, "tutorial_icetank.png", 0.9f, { 295, -30 }, "p9", { 280, -180 }, 30 },
    { 3, { 820, 385 }, { 100, 410 }, "tutorial_drone.png", 1.0f, { 270, -30 }, "p10", { 280, -250 }, 30 },
    { 4, { 820, 400 }, { 100, 430 }, "tutorial_jackhammer.png", 0.9f, { 300, -25 }, "p11", { 280, -266 }, 30 },
    { 5, { 820, 400 }, { 100, 430 }, "tutorial_airblocker.png", 0.9f, { 250, -20 }, "p30", { 250, -230 }, 26 },
    { 6, { 850, 440 }, { 100, 470 }, "tutorial_prism.png", 0.8f, { 340, -20 }, "p31", { 240, -275 }, 26 },
};

// Null when the field is not the child of a GBaseStage or the top layer is of another type.
GStageBrushtrail* presenterOf(const engine::Node* field)
{
    const auto* stage = field ? dynamic_cast<const GBaseStage*>(field->parent()) : nullptr;
    return stage ? dynamic_cast<GStageBrushtrail*>(stage->getBrushtrailLayer()) : nullptr;
}

} // namespace

bool GGameField::showAdvice(int step)
{
    GStageBrushtrail* presenter = presenterOf(this);
    if (!presenter)
        return false;
    auto balloon = GTutorialBalloon::create();
    const GMsgCenter& messages = *GMsgCenter::getInstance();
    for (const AdvicePage& page : kPages)
        if (page.step == step)
            balloon->addContent(page.size, page.position, page.picture, page.pictureScale, page.picturePosition,
                messages.getShownMsg("play_msg", page.message), page.textPosition, page.fontSize,
                engine::Color3B::black());
    // A step without a row, such as 7, ends here before play is disabled, since no balloon would
    // close to enable it again.
    if (balloon->pagesLeft() == 0)
        return false;
    setPlayEnabled(false);
    engine::SpriteFrameCache::instance().addFrames(kAtlas);
    presenter->showTutorialFox(true, 0);
    balloon->show(presenter, GStageBrushtrail::kBalloonDepth, std::string(GStageBrushtrail::kBalloonName),
        kOpeningSeconds, [this](engine::Node* sender) { onCloseMessageBalloon(sender); });
    return true;
}

void GGameField::onCloseMessageBalloon(engine::Node*)
{
    // The fox is put away if it can still be found, but play starts either way. The lines below
    // repeat the start that onReadyCompleteForGame skipped.
    if (GStageBrushtrail* presenter = presenterOf(this))
        presenter->showTutorialFox(false, 0);
    setPlayEnabled(true);
    GAVCenter::getInstance()->playStageBgSound();
    sendGameEvent(EVT_START_GAME);
}

} // namespace DenGame
