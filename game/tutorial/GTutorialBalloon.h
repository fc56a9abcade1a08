// The tutorial's speech box: a queue of pages, each with its own box size and place, a text and
// maybe a picture; a next button turns the page, the close button on the last one closes the
// box and calls back.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

#include <deque>
#include <functional>
#include <string>

namespace DenGame {

class GTutorialBalloon : public engine::Node {
public:
    using CloseCallback = std::function<void(engine::Node* sender)>;
    // The text label and the menu of the page button.
    static constexpr int kTextTag = 10;
    static constexpr int kButtonMenuTag = 11;
    static constexpr int kButtonTag = 1;

    static engine::Ref<GTutorialBalloon> create();

    // Appends a page. `position` is the box's top-left corner in the parent; the picture's and
    // the text's top-left corners are relative to the box's (y downwards negative).
    void addContent(engine::Size size, engine::Vec2 position, const std::string& picture, float pictureScale,
        engine::Vec2 picturePosition, const std::string& text, engine::Vec2 textPosition, float fontSize,
        engine::Color3B colour);
    // Nothing without pages. Otherwise opens on `parent` after `delay`, growing across.
    void show(engine::Node* parent, int zOrder, const std::string& name, float delay, CloseCallback onClose);

    // The page button: the next page, or (on the last) closing.
    void onButtonCallback(engine::Node* sender);
    // Pages still to come after the one shown.
    [[nodiscard]] std::size_t pagesLeft() const { return m_pages.size(); }
    // The page button's window point and whether it takes a tap; false when none is shown.
    [[nodiscard]] bool buttonOnScreen(engine::Vec2& point) const;
    [[nodiscard]] bool isLastPage() const { return m_shownLast; }

    void onExit() override;

private:
    struct Page {
        engine::Size size;
        engine::Vec2 position;
        engine::Vec2 picturePosition;
        engine::Vec2 textPosition;
        engine::Color3B colour;
        std::string text;
        std::string picture;
        float pictureScale = 1;
        float fontSize = 30;
    };

    GTutorialBalloon() = default;
    void onExpanded();
    void onCloseBalloon();
    void createBalloon(engine::Size size);
    void createContents(const Page& page);

    std::deque<Page> m_pages;
    CloseCallback m_onClose;
    bool m_shownLast = false;
    bool m_closing = false;
};

} // namespace DenGame
