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

    void onExit() override
    {
        m_decorations.clear();
        GLower::onExit();
    }

protected:
    GLowerNormal() = default;

private:
    std::vector<GDecoration*> m_decorations;
};

} // namespace DenGame
