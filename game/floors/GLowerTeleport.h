// A teleport floor (904) that sends the fox or a stone block to its partner cell.
#pragma once

#include "stage/GLower.h"

namespace DenGame {

class GLowerTeleport : public GLower {
public:
    // Null when the frame does not exist.
    static engine::Ref<GLowerTeleport> create(const std::string& frameName)
    {
        return withFrame(new GLowerTeleport, frameName, kAnchorMiddleTop);
    }

    // The partner teleport's cell; (-1, -1) until set.
    [[nodiscard]] virtual MRowcol getLinkRowcol() const { return m_linkCell; }
    virtual void setLinkRowcol(const MRowcol& cell) { m_linkCell = cell; }

protected:
    GLowerTeleport() = default;

private:
    MRowcol m_linkCell;
};

} // namespace DenGame
