// A segment of a back wall (codes 551-554).
#pragma once

#include "stage/GDecoration.h"

namespace DenGame {

class GDecorationWall : public GDecoration {
public:
    // Anchored at its centre; null when the frame does not exist.
    static engine::Ref<GDecorationWall> create(const std::string& frameName);

    // The segment's position along its wall, counted from the top corner.
    [[nodiscard]] virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }

    // Small segments and every variant from 2 on stand 4 points higher.
    void onEnter() override;

private:
    GDecorationWall() = default;
    int m_index = 0;
};

} // namespace DenGame
