// The credits layer: its black screen, the rolling credits, and closing once.
#include "scenes/GCreditScene.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "scenes/GEndingScene.h"

#include <array>

namespace DenGame {
namespace {

// Every line is in the English regular font, which carries all of these letters.
constexpr const char* kFont = "locale/fonts/en/fontr1.ttf";
constexpr float kEndingFadeSeconds = 2;
constexpr float kFadeSeconds = 0.3f;
constexpr float kRollDelay = 2.5f;
constexpr float kRollSeconds = 45;
// The roll covers about 27 points a second. A line at offset 920 ends 280 above the top of the
// screen, while those at 1500 and 1540 stop 300 and 340 below it, so the closing thanks stay in
// view.
constexpr float kRollDistance = 1200;
constexpr float kCloseDelay = 0.1f;
// Over everything on a stage but the quit dialog.
constexpr int kCreditsZ = 1000;

struct CreditLine {
    // Below the top of the screen.
    float offset;
    int size;
    const char* text;
};

// The array takes its length from the list. A line with an offset well under 1200 rolls out of
// sight; a larger one is still below the top when the roll ends.
constexpr std::array kCredits {
    CreditLine { 40, 42, "Credits" },
    CreditLine { 100, 32, "-- Programming --" },
    CreditLine { 140, 20, "The Brushtrail team" },
    CreditLine { 200, 32, "-- Graphics --" },
    CreditLine { 240, 20, "Drawn by the game's own art generator" },
    CreditLine { 300, 32, "-- Puzzle Design --" },
    CreditLine { 340, 20, "The Brushtrail team" },
    CreditLine { 380, 20, "77 stages, one idea each" },
    CreditLine { 420, 20, "every one cleared by its own solution script" },
    CreditLine { 480, 32, "-- Music & Effect Sound --" },
    CreditLine { 520, 20, "Synthesised by the game's own sound generator" },
    CreditLine { 580, 32, "-- Translation --" },
    CreditLine { 620, 20, "The Brushtrail team (Korean)" },
    CreditLine { 660, 20, "The Brushtrail team (Russian)" },
    CreditLine { 720, 32, "-- Special Thanks --" },
    CreditLine { 760, 20, "DejaVu fonts (Bitstream Vera licence, public domain changes)" },
    CreditLine { 800, 20, "Nanum fonts (SIL Open Font License 1.1)" },
    CreditLine { 840, 20, "SDL, FreeType, SQLite, libpng, cairo and librsvg" },
    CreditLine { 880, 20, "Debian and its packagers" },
    CreditLine { 920, 20, "and you, for playing!" },
    CreditLine { 1500, 30, "Thank you for playing Brushtrail!" },
    CreditLine { 1540, 20, "Ideas and bug reports are welcome at the Brushtrail project." },
};

} // namespace

engine::Ref<GCreditScene> GCreditScene::create(bool fromEnding)
{
    return engine::Ref<GCreditScene>(new GCreditScene(fromEnding));
}

// Gives null without a parent. The parent holds the layer, and the caller gets a plain pointer
// that is good only while the layer lives. Credits that are closing already are not reused: a
// press during their last 0.1 s puts a new layer up.
GCreditScene* GCreditScene::showOver(engine::Node* parent)
{
    if (!parent)
        return nullptr;
    // A second press of the credits button while they roll shows the same credits.
    if (auto* shown = parent->childByName<GCreditScene>(GEndingScene::kCreditsName); shown && !shown->isClosing())
        return shown;
    auto credits = create(false);
    parent->addChild(credits, kCreditsZ, GEndingScene::kCreditsName);
    return credits.get();
}

void GCreditScene::onEnter()
{
    engine::Layer::onEnter();
    const float fade = m_fromEnding ? kEndingFadeSeconds : kFadeSeconds;
    // Added before the credits so that it lies behind them, and so that hasFadedIn finds it as the
    // first child.
    auto black = engine::ColorLayer::create({ 0, 0, 0, 255 });
    black->setOpacity(0);
    black->runAction(engine::FadeIn::create(fade));
    addChild(black);

    m_touchListener = engine::EventListenerTouchOneByOne::create();
    // Swallowing, together with the true returned below, keeps a tap that closes the credits from
    // reaching what lies under them.
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](const engine::Touch&) {
        close();
        return true;
    };
    addEventListener(m_touchListener);
    m_keyboardListener = engine::EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::Back)
            close();
    };
    addEventListener(m_keyboardListener);
    addCredits(fade);
}

// Each label fades in by itself, but only the container moves, so the lines keep their distances.
// Lines further down than the window is high start below the screen.
void GCreditScene::addCredits(float fadeSeconds)
{
    const engine::Size window = engine::Director::instance().visibleSize();
    auto container = engine::Node::create();
    for (const CreditLine& line : kCredits) {
        auto label = engine::Label::create(line.text, kFont, static_cast<float>(line.size), engine::TextAlign::Center);
        // A label that could not be made is left out; offsets are fixed, so its place stays empty
        // and the other lines do not shift.
        if (!label)
            continue;
        label->setPosition(window.width / 2, window.height - line.offset);
        label->setOpacity(0);
        label->runAction(engine::FadeIn::create(fadeSeconds));
        container->addChild(label);
    }
    container->runAction(engine::Sequence::create(
        engine::DelayTime::create(kRollDelay), engine::MoveBy::create(kRollSeconds, { 0, kRollDistance })));
    addChild(container);
}

void GCreditScene::onExit()
{
    // The listeners' callbacks hold a bare pointer to this layer, so they go when it leaves the
    // stage. The children go too, because onEnter builds them anew and a second entry would double
    // them.
    dropEventListener(m_touchListener);
    dropEventListener(m_keyboardListener);
    engine::Layer::onExit();
    removeAllChildren();
}

bool GCreditScene::hasFadedIn() const
{
    // Looks at the black layer alone: 255 means that its fade has ended, and the labels fade over
    // the same time.
    return isRunning() && !children().empty() && children().front()->opacity() == 255;
}

void GCreditScene::close()
{
    // A tap and the back key both come here, and more taps may follow; only the first one counts,
    // so the map scene is asked for once, or one removal is started.
    if (m_closing)
        return;
    m_closing = true;
    // After the ending, the parent scene changes to the map and this layer does not remove itself.
    // Over any other parent it removes itself after 0.1 s and leaves the parent as it is.
    if (m_fromEnding) {
        if (auto* ending = dynamic_cast<GEndingScene*>(parent()))
            ending->returnMapScene();
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay), engine::RemoveSelf::create()));
}

} // namespace DenGame
