// A textured quad: a whole image file, a frame of an atlas, or a sub-rectangle of a texture.
#pragma once

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite (no texture, draws nothing).
    static Ref<Sprite> create();
    // Null when the file is missing or unreadable.
    static Ref<Sprite> createWithFile(std::string_view path);
    // Null when no loaded atlas has a frame of that name.
    static Ref<Sprite> createWithFrameName(std::string_view frameName);
    static Ref<Sprite> createWithFrame(const SpriteFrame& frame);
    // Whole texture when rect is empty.
    static Ref<Sprite> createWithTexture(Ref<Texture> texture, Rect rect = {});

    // For subclasses' initialisers; false when the picture cannot be found.
    [[nodiscard]] bool initWithFile(std::string_view path);
    [[nodiscard]] bool initWithFrameName(std::string_view frameName);
    void initWithFrame(const SpriteFrame& frame);
    void initWithTexture(Ref<Texture> texture, Rect rect = {});

    // Changes the picture; the content size becomes the frame's untrimmed size.
    void setSpriteFrame(const SpriteFrame& frame);
    // False (and nothing changes) when the frame is unknown.
    bool setSpriteFrame(std::string_view frameName);
    [[nodiscard]] const SpriteFrame& spriteFrame() const noexcept { return m_frame; }
    [[nodiscard]] const Ref<Texture>& texture() const noexcept { return m_texture; }
    // A sub-rectangle of the texture in pixels (unrotated, untrimmed); sets the content size.
    void setTextureRect(Rect rect);

    [[nodiscard]] bool isFlippedX() const noexcept { return m_flipX; }
    [[nodiscard]] bool isFlippedY() const noexcept { return m_flipY; }
    void setFlippedX(bool flip) noexcept { m_flipX = flip; }
    void setFlippedY(bool flip) noexcept { m_flipY = flip; }

    [[nodiscard]] BlendFunc blendFunc() const noexcept { return m_blend; }
    void setBlendFunc(BlendFunc blend) noexcept { m_blend = blend; }

    void draw(DrawList& out, const DrawState& state) const override;

protected:
    Sprite();

private:
    SpriteFrame m_frame;
    Ref<Texture> m_texture;
    BlendFunc m_blend = BlendFunc::alphaPremultiplied();
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace engine
