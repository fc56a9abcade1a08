// Labels in the fonts of the current language (TrueType) and in the number fonts (bitmap), and
// the helpers that change a label's text, at once or by a cross-fade.
#pragma once

#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"

#include <string>

class GLabelUtil {
public:
    // "locale/fonts/<g_fontFolder>/<file>": the file ("fontb1.ttf" or "fontr1.ttf") of the
    // current language's font folder.
    [[nodiscard]] static std::string fontPath(const std::string& file);

    // A TrueType label that breaks lines only at its line breaks, left- and top-aligned; then
    // anchor, position and colour. Null when the font cannot be read.
    static engine::Ref<engine::Label> createTTFLabel(const std::string& text, const std::string& fontFile,
        engine::Color3B color, int fontSize, engine::Vec2 position, engine::Vec2 anchor);
    // A bitmap-font label, left-aligned; then anchor, position and scale. Null when the font
    // cannot be read.
    static engine::Ref<engine::BitmapLabel> createBMLabel(
        const std::string& text, const std::string& fntFile, float scale, engine::Vec2 position, engine::Vec2 anchor);

    // Sets the text of parent's label child `tag` when it differs (nothing is laid out again
    // otherwise); nothing when there is no such label.
    static void setLabelString(engine::Node* parent, int tag, const std::string& text);
    // Replaces the bitmap label `tag` by a new one with the text: the old one fades out in 1 s
    // and goes, the new one (same font, scale, place, anchor, z-order and tag) fades in in 1 s.
    static void setLabelStringWithAnimation(engine::Node* parent, int tag, const std::string& text);
    // The same for two bitmap labels side by side, `gap` apart: A gets the text, B keeps its
    // own; the new pair, 20 points apart, is centred where the old pair was.
    static void setLabelStringWithAnimation2(
        engine::Node* parent, int tagA, int tagB, float gap, const std::string& text);
};
