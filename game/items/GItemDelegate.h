// The two interfaces around a player item: a watcher of a placed item, and the one told when an
// item button of the panel is touched.
#pragma once

namespace engine {
class Node;
}

namespace DenGame {

class GItem;

// Watches a placed item (the pillar behind it, the tutorial). Not owned by the item.
class GItemDelegate {
public:
    virtual ~GItemDelegate() = default;
    // Asked before the item works; false stops it.
    virtual bool onBeforeWorkFunction(unsigned int tag, GItem* item) = 0;
    // The item has left the field (the placed items, or the scene): told once.
    virtual void onExitItem() = 0;
};

// Told when an item button of the panel is touched; the fox places such an item.
class ItemSelectDelegate {
public:
    virtual ~ItemSelectDelegate() = default;
    virtual void itemTouched(engine::Node* sender, int itemId) = 0;
};

} // namespace DenGame
