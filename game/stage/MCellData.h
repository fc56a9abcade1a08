// The content of one grid cell: the object standing on it and its floor tile (neither owned).
#pragma once

namespace DenGame {

class GObject;

class MCellData {
public:
    MCellData() = default;
    virtual ~MCellData() = default;
    MCellData(const MCellData&) = default;
    MCellData& operator=(const MCellData&) = default;

    [[nodiscard]] GObject* getHighObject() const { return highObject; }
    [[nodiscard]] GObject* getLowObject() const { return lowObject; }
    void setHighObject(GObject* high) { highObject = high; }
    void setLowObject(GObject* low) { lowObject = low; }
    void setCellObjects(GObject* high, GObject* low)
    {
        highObject = high;
        lowObject = low;
    }

    // An obstacle, placed item, pickup or one cell of a multi-cell object; null when free.
    GObject* highObject = nullptr;
    // The floor tile; null where the stage has no floor.
    GObject* lowObject = nullptr;
};

} // namespace DenGame
