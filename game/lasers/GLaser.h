// The laser network's shared half: what every emitter of beams (laser holes, linkers, prisms)
// knows. Beams run along rows and columns; each one is a record of its target and the cells it
// lights, with its picture in the field layer.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "stage/GStageInfoCenter.h"
#include "stage/MRowcol.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace DenGame {

class GBaseField;

class GLaser {
public:
    // Beam directions and contact slots: 0 column - 1, 1 row - 1, 2 column + 1, 3 row + 1.
    static constexpr int kDirections = 4;
    // Contact values.
    static constexpr std::int16_t kContactNone = 0;
    static constexpr std::int16_t kContactSending = 1;
    static constexpr std::int16_t kContactReceiving = 2;

    // One beam this object emits.
    struct GLaserInfo {
        // The linker or prism the beam strikes.
        int targetRow = -1;
        int targetColumn = -1;
        // The target's contact slot that receives the beam (the inverse of its direction).
        int targetDirection = 0;
        // The beam's picture in the field layer; dropping the record leaves the picture.
        engine::Ref<engine::Node> laserNode;
        // Indexes (row * cols + col) of the cells the beam lights.
        std::vector<int> cells;

        // Takes the picture off the field.
        void removeLaser();
        [[nodiscard]] bool isContain(const MRowcol& mapSize, int index) const;
        [[nodiscard]] bool isContain(const MRowcol& mapSize, int row, int column) const;
    };

    virtual ~GLaser();

    // Steps from (row, column) in `direction` to the first linker or prism: true with its cell
    // and the cells the beam lights (the emitter's own and every one before the target). Placed
    // items other than the prism let the beam pass; any other upper object blocks it.
    virtual bool findLinker(const MRowcol& mapSize, MapData& map, int direction, int row, int column, int& foundRow,
        int& foundColumn, std::vector<int>& cells);
    // Stores the contact; linkers and prisms also gain or lose power by it.
    virtual void setLaserContact(int direction, std::int16_t value, float delay);

    [[nodiscard]] std::int16_t getLaserContact(int direction) const;
    [[nodiscard]] int getSendCount() const;
    [[nodiscard]] int getReceiveCount() const;
    [[nodiscard]] static int getInverseDirection(int direction);
    // The beams this object emits, in creation order.
    [[nodiscard]] const std::vector<std::unique_ptr<GLaserInfo>>& getBeams() const { return m_beams; }

    // A beam's picture from "trap_laser.png" on `layer`, at `start`, turned by `angle` (degrees,
    // clockwise) and `length` long; with a delay it shoots out after it, with its sound. Null
    // when the picture is missing.
    static engine::Ref<engine::Node> createLaser(
        engine::Node* layer, engine::Vec2 start, int depth, float length, float angle, float delay);
    // Beams to every linker or prism in sight through a free contact of both ends: true when
    // at least one was made.
    bool findLinkerAroundAndCreateLaser(engine::Node* layer, int row, int column, float delay);

    // The beam's angle from one cell to another on its row or column.
    [[nodiscard]] static float beamAngle(const MRowcol& from, const MRowcol& to);
    // The emitter of beams standing on the cell; null for none.
    [[nodiscard]] static GLaser* laserAt(int row, int column);

    // The field of the running stage; null when none runs.
    [[nodiscard]] static GBaseField* fieldLayer();
    // Holds the field's action counter for `seconds`: every hold is let go exactly once.
    static void holdFieldAction(float seconds);
    // New beams are on: the fox on a lit cell is cut 0.2 s later (when it still stands lit and
    // can be hit then), and every placed item on a lit cell is told at once.
    static void strikeWhatBeamsCross();

protected:
    GLaser() = default;
    // Takes the beam out of the list, its cells dark and its picture away.
    void dropBeam(std::size_t index);
    // Every beam and contact forgotten; the pictures stay where they are.
    void forgetBeams();

    std::vector<std::unique_ptr<GLaserInfo>> m_beams;
    std::array<std::int16_t, kDirections> m_contacts {};
};

} // namespace DenGame
