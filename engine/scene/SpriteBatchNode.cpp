// Sprite batches: a texture and the sprites that show parts of it.
#include "engine/scene/SpriteBatchNode.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Ties a group of child sprites to one texture. The texture is fetched before the node is built,
// so a batch made here has one, and willAddChild relies on that when it reads the texture's path
// for its messages.
Ref<SpriteBatchNode> SpriteBatchNode::create(std::string_view texturePath, std::size_t capacity)
{
    Ref<Texture> texture = TextureCache::instance().get(texturePath);
    if (!texture)
        return nullptr;
    Ref<SpriteBatchNode> batch(new SpriteBatchNode(std::move(texture)));
    batch->reserveChildren(capacity);
    return batch;
}

SpriteBatchNode::SpriteBatchNode(Ref<Texture> texture) : m_texture(std::move(texture)) {}

void SpriteBatchNode::willAddChild(const Node& child)
{
    // The cast gives null for a node that is not a Sprite or derived from it, and the texture
    // comparison then is skipped.
    const auto* sprite = dynamic_cast<const Sprite*>(&child);
    if (!sprite)
        log::warning("batch", "a child of the batch of '" + m_texture->path() + "' is not a sprite");
    else if (sprite->texture() != m_texture)
        log::warning("batch", "a sprite of '" + sprite->spriteFrame().textureFile + "' joins the batch of '" +
                                  m_texture->path() + "'");
}

} // namespace engine
