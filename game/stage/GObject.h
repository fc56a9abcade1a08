// Root of every field object: a sprite with an object code (what it is) and a type number
// (which picture variant).
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace DenGame {

// Anchor points that field objects use.
inline constexpr engine::Vec2 kAnchorCentre { 0.5f, 0.5f };
inline constexpr engine::Vec2 kAnchorMiddleBottom { 0.5f, 0.0f };
inline constexpr engine::Vec2 kAnchorMiddleTop { 0.5f, 1.0f };
inline constexpr engine::Vec2 kAnchorMiddleLeft { 0.0f, 0.5f };
inline constexpr engine::Vec2 kAnchorMiddleRight { 1.0f, 0.5f };
inline constexpr engine::Vec2 kAnchorBottomLeft { 0.0f, 0.0f };
inline constexpr engine::Vec2 kAnchorBottomRight { 1.0f, 0.0f };

class GObject : public engine::Sprite {
public:
    // The object code (0 until the factory sets it).
    [[nodiscard]] virtual unsigned int getObjectId() const { return m_objectId; }
    virtual void setObjectId(unsigned int objectId) { m_objectId = objectId; }
    // The picture variant (1 by default; items are always 1).
    [[nodiscard]] virtual unsigned int getObjectType() const { return m_objectType; }
    virtual void setObjectType(unsigned int objectType) { m_objectType = objectType; }

protected:
    GObject() = default;

    // Gives a newly constructed object its picture from the loaded atlases and its anchor point,
    // and hands it to reference counting; null (the object freed) when the frame does not exist.
    template <class T>
    [[nodiscard]] static engine::Ref<T> withFrame(T* object, const std::string& frameName, engine::Vec2 anchor)
    {
        engine::Ref<T> ref(object);
        if (!ref->initWithFrameName(frameName))
            return nullptr;
        ref->setAnchorPoint(anchor);
        return ref;
    }

private:
    unsigned int m_objectId = 0;
    unsigned int m_objectType = 1;
};

} // namespace DenGame
