// The chapter map's trophy view: a strip of eight cards over a dimmed map, the new ones marked
// once, and its closing.
#include "map/GMapScene.h"

#include "app/GGlobals.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "map/GGameProgress.h"
#include "map/GMapSceneParts.h"
#include "text/GLabelUtil.h"
#include "text/GMsgCenter.h"
#include "ui/GSpriteButton.h"

#include <algorithm>

namespace DenGame {
namespace {

// Opening the view stops the shown strip's touches, hides the trophy button and adds a dim layer,
// a second scroll strip, a bar and a title to the map, each under its own tag. Those tags are the
// link between the methods: a found strip tag blocks a second opening, and closing looks the parts
// up by tag. Cards are added in index order, each declaring its cell and sliding in after its own
// delay. Closing is refused until the strip's touches come on, 0.8 s after opening. The end of the
// dim's fade then calls onHideTrophy, which gives the button and the map strips back.
constexpr float kCardStep = 530;
constexpr float kOpenSeconds = 0.4f;
constexpr float kCloseSeconds = 0.4f;
// The bar and title leave 0.05 s sooner than the strip and the dim.
constexpr float kBarCloseSeconds = 0.35f;
constexpr int kCaptionTag = 1;

struct TrophyPicture {
    const char* frame;
    // From the middle of the card's bottom.
    engine::Vec2 offset;
    // Applied to the last trophy alone; dressEarnedCard leaves the other pictures at their own
    // size.
    float scale = 1;
};

// The position in this table is the trophy index that getTrophyState and the caption key use too,
// so a reordered row would show the wrong picture.
constexpr TrophyPicture kPictures[kTrophyCount] = {
    { "trophy_throwing_dynamite.png", { -60, 100 } },
    { "trophy_dodge_arrow.png", { -90, 100 } },
    { "trophy_explosion_death.png", { 0, 100 } },
    { "trophy_sprinter.png", { 100, 94 } },
    { "trophy_labor.png", { 0, 95 } },
    { "trophy_finally.png", { 0, 80 } },
    { "trophy_bisect.png", { 0, 95 } },
    { "trophy_remain.png", { 0, 75 }, 0.95f },
};
constexpr int kRemainTrophy = kTrophyCount - 1;
constexpr int kExplosionTrophy = 2;

// The caption and the pictures of an earned trophy; its name (with the record for the last).
std::string dressEarnedCard(engine::Node& card, int index)
{
    const float middle = card.contentSize().width / 2;
    // Captions start at key p19: index 0 reads p19, index 2 reads p21.
    std::string caption = GMsgCenter::getInstance()->getShownMsg("play_msg", ("p" + std::to_string(index + 19)).c_str());
    const TrophyPicture& picture = kPictures[index];
    if (index != kRemainTrophy) {
        addMapSprite(card, picture.frame, { 0.5f, 0 }, { middle + picture.offset.x, picture.offset.y }, 0);
        return caption;
    }
    // Two items at most are drawn and named: a stored 5 gives two pictures and " X 2". With none,
    // the card carries its caption without a picture.
    const int remain = std::min(GGameProgress::getRemainItems(), 2);
    if (remain < 1)
        return caption;
    if (engine::Sprite* trophy = addMapSprite(card, picture.frame, { 0.5f, 0 }, { middle, picture.offset.y }, 0))
        trophy->setScale(picture.scale);
    // One item stands in the middle; two stand 60 to either side of it.
    for (int i = 0; i < remain; ++i)
        addMapSprite(card, "trophy_remain_items.png", { 0.5f, 0 },
            { remain == 1 ? middle : middle + (i == 0 ? -60.0f : 60.0f), 110 }, 0);
    return caption + " X " + std::to_string(remain);
}

} // namespace

void GMapScene::onTouchTrophyButton(engine::Node*, int)
{
    // The strip keeps its tag while it fades out, so a tap in that time opens nothing.
    if (childByTag(kTrophyStripTag))
        return;
    const engine::Size w = mapScreen();
    if (GScrollNode* shown = currentStrip())
        shown->enableTouch(false);
    GSpriteButton* button = trophyButton();
    // Scaled to nothing rather than removed, so that onHideTrophy can bring the same button back.
    if (button)
        button->setScale(0);

    auto dim = engine::ColorLayer::create(engine::Color4B { 255, 255, 255, 0 }, w);
    dim->runAction(engine::FadeTo::create(0.5f, 120));
    addChild(dim, 90, kTrophyDimTag);

    auto trophies = GScrollNode::create(w.width, w.height);
    trophies->setDelegator(this);
    // Off while the cards start to arrive; closeTrophyView also reads this flag and does nothing
    // while it is off.
    trophies->enableTouch(false);
    addChild(trophies, 100, kTrophyStripTag);

    auto bar = engine::ColorLayer::create(engine::Color4B { 45, 196, 247, 255 }, { w.width, 160 });
    // The bar is 160 high, so at -140 its top 20 still reach into the screen; zero opacity hides
    // them until the rise begins.
    bar->setPosition(0, -140);
    bar->setOpacity(0);
    bar->runAction(engine::Spawn::create(engine::FadeIn::create(kOpenSeconds), engine::MoveTo::create(kOpenSeconds, { 0, 0 })));
    addChild(bar, 91, kTrophyBarTag);
    const std::string title = GMsgCenter::getInstance()->getShownMsg("play_msg", "p17");
    if (auto label = GLabelUtil::createTTFLabel(
            title, GLabelUtil::fontPath("fontr1.ttf"), engine::Color3B::white(), 18, { w.width / 2, 2 }, { 0.5f, 0 })) {
        label->enableOutline({ 13, 59, 74, 255 }, 1);
        label->setOpacity(0);
        label->runAction(engine::FadeIn::create(kOpenSeconds));
        addChild(label, 92, kTrophyTitleTag);
    }

    // Card 0 starts at once, card 7 after 0.7 s, landing at 1.15 s.
    for (int index = 0; index < kTrophyCount; ++index)
        addTrophyCard(trophies.get(), index, 0.1f * static_cast<float>(index));
    if (button)
        button->removeChildByTag(kNewTrophyMarkTag);
    // The reference keeps the strip alive until the delayed call has run, even if it has left the
    // map by then.
    engine::Ref<GScrollNode> keep(trophies);
    later(0.8f, [keep] { keep->enableTouch(true); });
}

void GMapScene::addTrophyCard(GScrollNode* trophies, int index, float delay)
{
    const engine::Size w = mapScreen();
    // Declared before the picture is tried, so a card that fails to load still takes its place and
    // later cards keep matching their cells.
    trophies->addCellSize(kCardStep, w.height);
    engine::Sprite* card = addMapSprite(*trophies, "trophy_prop.png", { 0.5f, 0 }, { w.width + 400, 20 }, 1);
    if (!card)
        return;
    card->setOpacity(0);
    // Waits its turn beyond the right edge, then fades in while sliding to its place: index 2 ends
    // at 240 + 2 * 530 = 1300.
    card->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeIn::create(0.45f),
            engine::Ease::create(engine::MoveTo::create(0.45f, { 240 + kCardStep * static_cast<float>(index), 20 }),
                engine::Easing::in(0.2f)))));

    const float middle = card->contentSize().width / 2;
    const int state = GGameProgress::getTrophyState(index);
    std::string caption = "?";
    if (state != kTrophyNotEarned) {
        caption = dressEarnedCard(*card, index);
        if (state == kTrophyNew) {
            // Stored as seen at once, while the local state still says new: the badge is drawn
            // this time and not at the next opening.
            GGameProgress::setTrophySeen(index);
            if (engine::Sprite* badge = addMapSprite(*card, "trophy_new2.png", { 0, 0.5f }, { middle + 130, 100 }, 3)) {
                badge->setRotation(-30);
                badge->setScale(0.7f);
            }
        }
    } else {
        addMapSprite(*card, "trophy_question_mark.png", { 0.5f, 0.5f }, { middle, 270 }, 0);
    }
    // The lone question mark is set larger, and one Russian caption smaller than the rest.
    int size = 24;
    if (caption == "?")
        size = 40;
    else if (index == kExplosionTrophy && g_language == kLanguageRussian)
        size = 20;
    if (auto label = GLabelUtil::createTTFLabel(
            caption, GLabelUtil::fontPath("fontb1.ttf"), engine::Color3B::white(), size, { middle, 42 }, { 0.5f, 0.5f })) {
        label->enableShadow({ 0, 0, 0, 190 }, { 2, -2 });
        card->addChild(label, 2, kCaptionTag);
    }
}

void GMapScene::closeTrophyView()
{
    auto* trophies = childByTag<GScrollNode>(kTrophyStripTag);
    // Touches are off during the opening and again from the next step on, so this one test refuses
    // both an early close and a second one.
    if (!trophies || !trophies->isTouchEnabled())
        return;
    const engine::Size w = mapScreen();
    trophies->enableTouch(false);
    trophies->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(kCloseSeconds), engine::MoveTo::create(kCloseSeconds, { 0, -(w.height + 100) })),
        engine::RemoveSelf::create()));
    // The map gets its button and touches back when the fade is over, just before the dim removes
    // itself.
    if (engine::Node* dim = childByTag(kTrophyDimTag))
        dim->runAction(engine::Sequence::create(engine::FadeOut::create(kCloseSeconds),
            engine::CallFunc::create([this](engine::Node* sender) { onHideTrophy(sender); }), engine::RemoveSelf::create()));
    if (engine::Node* bar = childByTag(kTrophyBarTag))
        bar->runAction(engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(kBarCloseSeconds),
                                                    engine::MoveTo::create(kBarCloseSeconds, { 0, -140 })),
            engine::RemoveSelf::create()));
    if (engine::Node* title = childByTag(kTrophyTitleTag))
        title->runAction(engine::Sequence::create(engine::FadeOut::create(kBarCloseSeconds), engine::RemoveSelf::create()));
}

void GMapScene::onHideTrophy(engine::Node*)
{
    if (GSpriteButton* button = trophyButton())
        button->setScale(1);
    // Touches go back to both chapters' strips, whichever was shown at opening; a chapter without
    // a strip is skipped.
    for (const int chapter : { kMainChapter, kExtraChapter })
        if (GScrollNode* page = strip(chapter))
            page->enableTouch(true);
}

} // namespace DenGame
