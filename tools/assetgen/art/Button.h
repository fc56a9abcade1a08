// The look of every push button: a glossy round or rounded-rectangle face with the ink outline
// and an icon or caption on it; disabled twins are the same picture greyed.
#pragma once

#include "Draw.h"
#include "Picture.h"

#include <string>

namespace assetgen {

enum class ButtonShape { Round, Rounded };

// A w x h button of `face` colour with `icon` drawn over it (the icon's box is the button's).
[[nodiscard]] Picture buttonPicture(int w, int h, ButtonShape shape, const Rgb& face, const DrawFn& icon);
// Same, with a text caption in bold letters.
[[nodiscard]] Picture captionButton(int w, int h, const Rgb& face, const std::string& caption, double size);
[[nodiscard]] Picture disabledTwin(const Picture& picture);

// Common icons, centred on (cx, cy) within radius r.
void iconCross(cairo_t* cr, double cx, double cy, double r);
void iconTick(cairo_t* cr, double cx, double cy, double r);

} // namespace assetgen
