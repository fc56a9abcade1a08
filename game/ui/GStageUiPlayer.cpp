// What the headless player presses on a stage: the option button, the options view's buttons,
// the answers of the open question (the language confirmation or the quit dialog) and the page
// button of the presenter's balloon.
#include "ui/GStageUi.h"

#include "field/GBaseStage.h"
#include "field/GGameStage.h"
#include "tutorial/GStageBrushtrail.h"
#include "tutorial/GTutorialBalloon.h"
#include "ui/GOptionView.h"
#include "ui/GSpriteButton.h"

#include <utility>

namespace DenGame {
namespace {

constexpr std::pair<std::string_view, int> kViewButtons[] = {
    { "opt-map", GOptionView::kMapTag },
    { "opt-retry", GOptionView::kRetryTag },
    { "opt-sound", GOptionView::kSoundTag },
    { "opt-english", GOptionView::kEnglishTag },
    { "opt-korean", GOptionView::kKoreanTag },
    { "opt-russian", GOptionView::kRussianTag },
    { "opt-credits", GOptionView::kCreditsTag },
    { "opt-close", GOptionView::kCloseTag },
};

// A button that is moving with its view (flying in) is pressed where it is, and reported.
std::optional<GPressTarget> buttonTarget(const GSpriteButton* button, const engine::Node* view)
{
    if (!button)
        return std::nullopt;
    const engine::Size size = button->contentSize();
    const bool still = !view || view->runningActionCount() == 0;
    return GPressTarget { button->convertToWorldSpace({ size.width / 2, size.height / 2 }),
        still && button->isButtonEnabled() && button->displayedOpacity() > 0 };
}

} // namespace

std::optional<GPressTarget> stagePressTarget(const GBaseStage& stage, std::string_view name)
{
    if (name == "option") {
        const auto* ui = dynamic_cast<const GStageUi*>(stage.getUiLayer());
        return ui ? buttonTarget(ui->optionButton(), nullptr) : std::nullopt;
    }
    const auto* view = stage.childByTag<GOptionView>(GGameStage::kOptionViewTag);
    for (const auto& [button, tag] : kViewButtons)
        if (name == button)
            return view ? buttonTarget(view->mainButton(tag), view) : std::nullopt;
    if (name == "next" || name == "close") {
        const engine::Node* top = stage.getBrushtrailLayer();
        const auto* balloon = top ? top->childByName<GTutorialBalloon>(GStageBrushtrail::kBalloonName) : nullptr;
        engine::Vec2 point;
        if (!balloon || !balloon->buttonOnScreen(point) || balloon->isLastPage() != (name == "close"))
            return std::nullopt;
        return GPressTarget { point, balloon->runningActionCount() == 0 };
    }
    if (name != "ok" && name != "cancel")
        return std::nullopt;
    const int answer = name == "ok" ? GOptionView::kConfirmOkTag : GOptionView::kConfirmCancelTag;
    if (view)
        if (const GSpriteButton* button = view->confirmButton(answer))
            return buttonTarget(button, view);
    if (const engine::Node* dialog = stage.childByTag(GBaseStage::kQuitDialogTag))
        return buttonTarget(dialog->childByTag<GSpriteButton>(answer), nullptr);
    return std::nullopt;
}

} // namespace DenGame
