// A normal floor (901), on which the fox walks.
#pragma once

#include "stage/GDecoration.h"
#include "stage/GLower.h"

#include <vector>

namespace DenGame {

class GLowerNormal : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerNormal> create(const std::string& frameName)
    {
        return withFrame(new GLowerNormal, frameName, kAnchorMiddleTop);
    }

    // The floor decorations lying on this floor (not owned), filled by the field as it lays the
    // stage out; a decoration over several points of the floor is listed once per point.
    void addDecoration(GDecoration* decoration) { m_decorations.push_back(decoration); }
    [[nodiscard]] const std::vector<GDecoration*>& getDecorations() const { return m_decorations; }
    // Each decoration of the list once, in list order.
    [[nodiscard]] std::vector<GDecoration*> getDistinctDecorations() const;
    // Every normal floor of the stage's grid that lists `decoration` lists `replacement` in its
    // place, or forgets it when `replacement` is null. A decoration over two floors that goes
    // (frozen over or dug away with one of them) is then never reached through the other.
    static void replaceDecorationEverywhere(GDecoration* decoration, GDecoration* replacement);

    // Freezes into ice picture 1, unless a laser linker stands on the floor.
    [[nodiscard]] bool isEnableFreeze(int& iceType) override;
    // Shakes the floor and every decoration lying on it (the floor is being dug out).
    void vibrate();

    void onExit() override;

protected:
    GLowerNormal() = default;

private:
    std::vector<GDecoration*> m_decorations;
};

} // namespace DenGame
