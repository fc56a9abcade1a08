// SFML as a contender, drawn its best way (one vertex array per frame) and sprite by sprite.
#include "Contender.h"

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <cmath>

namespace spritebench {

namespace {

// Holds what both SFML ways share: a window without vsync, the atlas, and the end of a frame. The
// derived classes differ in how they keep and submit the sprites.
class SfmlBase : public Contender {
public:
    SfmlBase()
        : m_window(sf::VideoMode(unsigned(kWidth), unsigned(kHeight)), "sprite benchmark")
    {
        m_window.setVerticalSyncEnabled(false);
        m_texture.create(kAtlasPixels, kAtlasPixels);
        // The temporary pixel vector lives until the end of this statement, and update() has
        // copied it by then. The alpha stays straight, as SFML's default blending expects.
        m_texture.update(makeAtlasPixels().data());
        m_texture.setSmooth(true);
    }

protected:
    static sf::IntRect frameRect(int frame)
    {
        return { (frame % 2) * kFramePixels, (frame / 2) * kFramePixels, kFramePixels, kFramePixels };
    }
    // Ends a frame in both derived classes. glFinish waits for the drawing, so the frame's time
    // includes it.
    void finish()
    {
        glFinish();
        m_window.display();
        sf::Event event;
        // Takes the events off the queue without acting on them, so that the system does not
        // regard the window as hung.
        while (m_window.pollEvent(event)) { }
    }

    sf::RenderWindow m_window;
    sf::Texture m_texture;
};

class SfmlVertexArray final : public SfmlBase {
public:
    std::string name() const override { return "SFML, one sf::VertexArray"; }

    void setup(const std::vector<Mover>& movers, float size) override
    {
        // sf::Quads takes four vertices per sprite and no indices.
        m_vertices = sf::VertexArray(sf::Quads, movers.size() * 4);
        m_half = size / 2;
    }

    void frame(const std::vector<Mover>& movers) override
    {
        const float half = m_half;
        // SFML's y axis points down, so this order starts at the top left, and the texture corners
        // below need no flip.
        const sf::Vector2f corners[4] = { { -half, -half }, { half, -half }, { half, half }, { -half, half } };
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            const float rad = m.angle * 3.14159265f / 180;
            const float c = std::cos(rad), s = std::sin(rad);
            const sf::IntRect r = frameRect(m.frame);
            // SFML takes texture coordinates in pixels here, not from 0 to 1: frame 1 runs from 16
            // to 32 across and from 0 to 16 down.
            const sf::Vector2f uv[4] = { { float(r.left), float(r.top) }, { float(r.left + r.width), float(r.top) },
                { float(r.left + r.width), float(r.top + r.height) }, { float(r.left), float(r.top + r.height) } };
            for (int k = 0; k < 4; ++k) {
                sf::Vertex& v = m_vertices[i * 4 + k];
                // Rotation about the centre; with y pointing down, a positive angle turns
                // clockwise on the screen.
                v.position = { m.x + corners[k].x * c - corners[k].y * s, m.y + corners[k].x * s + corners[k].y * c };
                v.texCoords = uv[k];
                v.color = sf::Color(m.r, m.g, m.b);
            }
        }
        m_window.clear();
        // The texture is passed with the draw because a vertex array does not hold one.
        m_window.draw(m_vertices, &m_texture);
        finish();
    }

private:
    sf::VertexArray m_vertices;
    float m_half = kFramePixels / 2.0f;
};

class SfmlSprites final : public SfmlBase {
public:
    std::string name() const override { return "SFML, sprite by sprite"; }

    void setup(const std::vector<Mover>& movers, float size) override
    {
        m_sprites.clear();
        for (const Mover& m : movers) {
            // The sprite keeps a pointer to the texture, not a copy. m_texture belongs to the base
            // class, so it outlives m_sprites.
            sf::Sprite sprite(m_texture, frameRect(m.frame));
            // The origin is the centre of the unscaled picture, so position and rotation refer to
            // the same point as in the vertex array version.
            sprite.setOrigin(kFramePixels / 2.0f, kFramePixels / 2.0f);
            sprite.setScale(size / kFramePixels, size / kFramePixels);
            m_sprites.push_back(sprite);
        }
    }

    void frame(const std::vector<Mover>& movers) override
    {
        m_window.clear();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            // Matched by index, so the movers must be those given to setup.
            sf::Sprite& s = m_sprites[i];
            s.setPosition(m.x, m.y);
            s.setRotation(m.angle);
            s.setColor(sf::Color(m.r, m.g, m.b));
            // Each sprite is submitted on its own, which is the cost this contender shows beside
            // the single draw of SfmlVertexArray.
            m_window.draw(s);
        }
        finish();
    }

private:
    std::vector<sf::Sprite> m_sprites;
};

} // namespace

std::unique_ptr<Contender> makeSfmlVertexArray()
{
    return std::make_unique<SfmlVertexArray>();
}
std::unique_ptr<Contender> makeSfmlSprites()
{
    return std::make_unique<SfmlSprites>();
}

} // namespace spritebench
