// A hole (902) that blocks walking until something fills it (903).
#pragma once

#include "stage/GLower.h"

#include <cstdint>

namespace DenGame {

class GLowerHole : public GLower {
public:
    // What fills the hole.
    enum FillState : std::int16_t {
        kFillOpen = 0,
        kFillStoneBlock = 1,
        kFillAirMattress = 2,
    };

    // Null when the frame does not exist.
    static engine::Ref<GLowerHole> create(const std::string& frameName)
    {
        return withFrame(new GLowerHole, frameName, kAnchorMiddleTop);
    }

    // An open hole stops a sliding block (which drops into it); a filled one lets it pass.
    [[nodiscard]] bool isPassable() override;
    // Only a hole filled by a stone block freezes, into ice picture 2.
    [[nodiscard]] bool isEnableFreeze(int& iceType) override;
    // Shows the hole filled by a stone block (1351) or an air mattress (1004), and makes it a
    // filled hole (903) on which the fox may walk. Other fillers change nothing.
    void full(unsigned int fillerCode, unsigned int fillerType);
    // The breaking floor of a freshly dug hole at the cell: pieces of the old floor appear over
    // the hole and, 4.5 s later, fall into it.
    void loadCrackPieces(int row, int col);

    [[nodiscard]] std::int16_t getFillState() const { return m_fillState; }

protected:
    GLowerHole() = default;

private:
    void onStartFallPieces(float dt);

    std::int16_t m_fillState = kFillOpen;
    // Tag of the crack pieces' clipping node on the field layer; -1 while none was made.
    int m_crackTag = -1;
};

} // namespace DenGame
