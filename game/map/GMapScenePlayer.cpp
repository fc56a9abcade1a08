// What the headless player sees of the chapter map: its name, the elements a script presses,
// whether it has settled, and its state in one line.
#include "map/GMapScene.h"

#include "engine/scene/Menu.h"
#include "map/GGameProgress.h"
#include "map/GMapSceneParts.h"
#include "ui/GSpriteButton.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace DenGame {
namespace {

// The middle of a node, as a window point.
engine::Vec2 centreOnScreen(const engine::Node& node)
{
    // Local points count from the node's lower left corner, so half the size is the middle
    // whatever the anchor is.
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({ size.width / 2, size.height / 2 });
}

// "1-3,5": the numbers (in increasing order) as ranges; "-" for none.
std::string ranges(const std::vector<int>& numbers)
{
    std::string out;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        // j runs to the last number of an unbroken run. For 1, 2, 3, 5 it stops at 3, giving
        // "1-3", and the next round starts at 5.
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        out += (out.empty() ? "" : ",") + std::to_string(numbers[i]);
        if (j > i)
            out += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return out.empty() ? "-" : out;
}

// Counts the actions of the node and of all its descendants, so an animation deep inside a strip
// is noticed too.
std::size_t actionsIn(const engine::Node& node)
{
    std::size_t count = node.runningActionCount();
    for (const auto& child : node.children())
        count += actionsIn(*child);
    return count;
}

} // namespace

std::string GMapScene::playerSceneName() const { return "map:" + std::to_string(m_shownChapter); }

// No value means that the element does not exist now; a target whose flag is false means that it
// exists but would not take a press. The names for stage and skip refer to the chapter on screen
// only.
std::optional<GPressTarget> GMapScene::playerPressTarget(std::string_view name, int index) const
{
    GScrollNode* shown = currentStrip();
    const bool stripTakesTouches = shown && shown->isTouchEnabled();
    const auto button = [](const GSpriteButton* b, bool also) -> std::optional<GPressTarget> {
        if (!b)
            return std::nullopt;
        // A button that is animating, fully transparent or scaled to nothing is reported as
        // present but not pressable.
        const bool fading = b->runningActionCount() > 0 || b->displayedOpacity() == 0 || b->scale() == 0;
        return GPressTarget { centreOnScreen(*b), also && b->isButtonEnabled() && !fading };
    };
    if (name == "stage" && shown) {
        // Without a positive index the stage on screen is meant: at width 1000 a scroll offset of
        // -2000 gives 1 + 2 = stage 3.
        const int stage = index > 0 ? index : 1 + static_cast<int>(std::lround(-shown->getScrollSize().width / mapScreen().width));
        // The anchor point is used because addStage places it at the centre of the cell. For a
        // stage other than the one on screen the point can lie outside the window.
        if (const engine::Node* picture = shown->getCellNodeFromTag(stage))
            return GPressTarget { picture->convertToWorldSpace(picture->anchorPointInPoints()), stripTakesTouches };
        return std::nullopt;
    }
    if (name == "skip" && shown)
        return button(dynamic_cast<GSpriteButton*>(shown->getCellNodeFromTag(kSkipButtonTag)), stripTakesTouches);
    if (name == "trophy")
        return button(trophyButton(), true);
    if (name == "main" || name == "extra") {
        const auto* menu = childByTag<engine::Menu>(kMenuTag);
        const auto* item = menu ? menu->childByTag<engine::MenuItem>(name == "main" ? kMenuItemMainTag : kMenuItemExtraTag) : nullptr;
        if (!item)
            return std::nullopt;
        return GPressTarget { centreOnScreen(*item), menu->isEnabled() && item->isEnabled() };
    }
    if (name == "trophy-view") {
        const auto* trophies = childByTag<GScrollNode>(kTrophyStripTag);
        if (!trophies)
            return std::nullopt;
        return GPressTarget { centreOnScreen(*trophies), trophies->isTouchEnabled() };
    }
    const char* window = name == "guide-ok" ? kGuideWindowName : kAlertWindowName;
    // In both windows the confirming button is looked up by tag 1; tag 2 is the alert window's
    // cancel button.
    const int tag = name == "cancel" ? 2 : 1;
    if (name == "ok" || name == "cancel" || name == "guide-ok")
        if (const engine::Node* open = childByName(window))
            return button(open->childByTag<GSpriteButton>(tag), true);
    return std::nullopt;
}

// Reads the state from the nodes in the strip rather than from the saved progress, so it shows
// what is really displayed. The result is empty when there is no strip.
std::string GMapScene::playerDump() const
{
    const GScrollNode* shown = currentStrip();
    const engine::Node* content = shown ? shown->getParentNode() : nullptr;
    if (!content)
        return {};
    const float width = mapScreen().width;
    const int count = GGameProgress::getStageCount(m_shownChapter);
    std::vector<int> dark, cleared, skipped;
    std::string skip = "-";
    for (const auto& child : content->children()) {
        const int tag = child->tag();
        // The range test keeps out the skip button at 900 and the marks from 1001 up. A picture
        // stops counting as dark as soon as its tint leaves pure black.
        if (tag >= 1 && tag <= count && child->color() == engine::Color3B::black())
            dark.push_back(tag);
        else if (child->name() == kClearMarkName)
            cleared.push_back(tag - kMarkTagOffset);
        else if (child->name() == kSkipMarkName)
            skipped.push_back(tag - kMarkTagOffset);
        else if (tag == kSkipButtonTag)
            skip = std::to_string(1 + static_cast<int>(std::floor(child->position().x / width)));
    }
    // Children need not come in stage order, and ranges needs increasing numbers.
    for (auto* list : { &dark, &cleared, &skipped })
        std::sort(list->begin(), list->end());
    const int page = 1 + static_cast<int>(std::lround(-shown->getScrollSize().width / width));
    return "map chapter=" + std::to_string(m_shownChapter) + " page=" + std::to_string(page) + " dark=" + ranges(dark)
        + " clear=" + ranges(cleared) + " skipped=" + ranges(skipped) + " skip=" + skip;
}

// Steps queued with later count as actions, so the map is not settled while one is waiting. A
// scene change that has been asked for also rules it out.
bool GMapScene::playerIsSettled() const { return !m_leaving && actionsIn(*this) == 0; }

} // namespace DenGame
