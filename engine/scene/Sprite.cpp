// Sprites: which picture a sprite shows and the content size that follows from it.
#include "engine/scene/Sprite.h"

#include "engine/resource/SpriteFrameCache.h"

namespace engine {

// Keeps a sprite's texture, its frame record and the node's content size in step. The factories
// make an empty sprite and hand it to an init method, and a failed init drops the sprite and gives
// null. Frames pass through setSpriteFrame and plain rectangles through setTextureRect; these two
// set the content size whenever the picture changes.
Ref<Sprite> Sprite::create() { return Ref<Sprite>(new Sprite()); }

Ref<Sprite> Sprite::createWithFile(std::string_view path)
{
    Ref<Sprite> sprite(new Sprite());
    return sprite->initWithFile(path) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithFrameName(std::string_view frameName)
{
    Ref<Sprite> sprite(new Sprite());
    return sprite->initWithFrameName(frameName) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithFrame(const SpriteFrame& frame)
{
    Ref<Sprite> sprite(new Sprite());
    sprite->initWithFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture, Rect rect)
{
    Ref<Sprite> sprite(new Sprite());
    sprite->initWithTexture(std::move(texture), rect);
    return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Sprite::initWithFile(std::string_view path)
{
    Ref<Texture> texture = TextureCache::instance().get(path);
    if (!texture)
        return false;
    initWithTexture(std::move(texture));
    return true;
}

bool Sprite::initWithFrameName(std::string_view frameName)
{
    const SpriteFrame* frame = SpriteFrameCache::instance().frame(frameName);
    if (!frame)
        return false;
    initWithFrame(*frame);
    return true;
}

void Sprite::initWithFrame(const SpriteFrame& frame)
{
    setSpriteFrame(frame);
    // A frame without its own anchor leaves the current one, which is the centre set by the
    // constructor for a new sprite.
    if (frame.hasAnchor)
        setAnchorPoint(frame.anchor);
}

void Sprite::initWithTexture(Ref<Texture> texture, Rect rect)
{
    m_texture = std::move(texture);
    // An empty rect stands for the whole texture: a 64 x 32 texture gives a rect at (0, 0) of 64 x
    // 32. Without a texture the rect stays as passed.
    if (m_texture && rect.size == Size{})
        rect = Rect({}, m_texture->size());
    m_frame = SpriteFrame{};
    m_frame.textureFile = m_texture ? m_texture->path() : std::string();
    setTextureRect(rect);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame)
{
    // The cache is asked only when the path differs, so stepping through the frames of one atlas
    // keeps the texture already held.
    if (frame.textureFile.empty())
        m_texture = nullptr;
    else if (!m_texture || m_texture->path() != frame.textureFile)
        m_texture = TextureCache::instance().get(frame.textureFile);
    m_frame = frame;
    setContentSize(frame.originalSize);
}

bool Sprite::setSpriteFrame(std::string_view frameName)
{
    const SpriteFrame* frame = SpriteFrameCache::instance().frame(frameName);
    if (!frame)
        return false;
    setSpriteFrame(*frame);
    return true;
}

void Sprite::setTextureRect(Rect rect)
{
    m_frame.rect = rect;
    // Rotation and trim offset left by an earlier atlas frame would distort a plain rectangle, so
    // they are cleared.
    m_frame.rotated = false;
    m_frame.offset = {};
    m_frame.originalSize = rect.size;
    setContentSize(rect.size);
}

} // namespace engine
