// The stage's top layer: the presenter fox that slides in from the left with the tutorial's and
// the stage advice's balloons, over a black veil.
#pragma once

#include "engine/scene/Layer.h"

#include <string_view>

namespace DenGame {

class GStageBrushtrail : public engine::Layer {
public:
    static constexpr std::string_view kFoxName = "TutorialFox";
    static constexpr std::string_view kVeilName = "BlackBkgndLayer";
    static constexpr std::string_view kBalloonName = "TutorialBalloon";
    static constexpr int kBalloonDepth = 2;

    static engine::Ref<GStageBrushtrail> create();

    // Show: the presenter slides in after `delay` over a new veil. Hide: after `delay` it slides
    // back out and goes, and the veil fades away. A hide may be asked for at once after a show
    // (the presenter that stays for a while).
    void showTutorialFox(bool show, float delay);

private:
    GStageBrushtrail() = default;
};

} // namespace DenGame
