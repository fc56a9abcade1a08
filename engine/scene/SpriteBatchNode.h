// A group of sprites that all show pictures of one texture (an atlas), drawn together.
#pragma once

#include "engine/resource/Texture.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace engine {

class SpriteBatchNode : public Node {
public:
    // Null (and a log line) when the texture file is missing. `capacity` reserves room for that
    // many children.
    static Ref<SpriteBatchNode> create(std::string_view texturePath, std::size_t capacity = 29);

    [[nodiscard]] const Ref<Texture>& texture() const noexcept { return m_texture; }

protected:
    explicit SpriteBatchNode(Ref<Texture> texture);
    // Children must be sprites of the batch's texture; others are logged (and still added).
    void willAddChild(const Node& child) override;

private:
    Ref<Texture> m_texture;
};

} // namespace engine
