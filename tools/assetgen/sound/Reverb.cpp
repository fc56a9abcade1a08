// The stereo room: each side has its own comb lengths so the echo spreads across the field.
#include "sound/Reverb.h"

namespace assetgen::sound {
namespace {

class Comb {
public:
    explicit Comb(std::size_t length)
        : m_line(length, 0.0f)
    {
    }
    float process(float x, double feedback, double damping)
    {
        const float out = m_line[m_at];
        m_filtered = float(out * (1 - damping) + m_filtered * damping);
        m_line[m_at] = float(x + m_filtered * feedback);
        m_at = (m_at + 1) % m_line.size();
        return out;
    }

private:
    std::vector<float> m_line;
    std::size_t m_at = 0;
    float m_filtered = 0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length)
        : m_line(length, 0.0f)
    {
    }
    float process(float x)
    {
        const float delayed = m_line[m_at];
        const float out = delayed - 0.5f * x;
        m_line[m_at] = x + 0.5f * delayed;
        m_at = (m_at + 1) % m_line.size();
        return out;
    }

private:
    std::vector<float> m_line;
    std::size_t m_at = 0;
};

// One side of the room; `spread` lengthens every delay a little for the other side.
class Side {
public:
    explicit Side(std::size_t spread)
    {
        for (std::size_t length : { 1427u, 1601u, 1747u, 1867u, 1999u, 2131u })
            m_combs.emplace_back(length + spread);
        for (std::size_t length : { 557u, 443u, 347u })
            m_allpasses.emplace_back(length + spread / 2);
    }
    float process(float x, const RoomSettings& room)
    {
        float sum = 0;
        for (auto& comb : m_combs)
            sum += comb.process(x * 0.15f, room.feedback, room.damping);
        for (auto& allpass : m_allpasses)
            sum = allpass.process(sum);
        return sum;
    }

private:
    std::vector<Comb> m_combs;
    std::vector<Allpass> m_allpasses;
};

} // namespace

Audio addRoom(const Audio& dry, const RoomSettings& room, bool loop)
{
    const std::size_t length = dry.frames();
    const std::size_t total = loop ? length : length + framesOf(room.tail);
    const Mono& dryRight = dry.stereo() ? dry.right : dry.left;
    Audio out { Mono(total, 0.0f), Mono(total, 0.0f) };
    Side left(0), right(31);
    // A loop runs through the room twice and keeps the second pass: the echo of its end is
    // then already sounding at its start.
    const std::size_t passes = loop ? 2 : 1;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        const bool keep = pass + 1 == passes;
        for (std::size_t i = 0; i < total; ++i) {
            const float l = i < length ? dry.left[i] : 0.0f;
            const float r = i < length ? dryRight[i] : 0.0f;
            const float mid = 0.5f * (l + r);
            const float wetL = left.process(mid, room);
            const float wetR = right.process(mid, room);
            if (keep) {
                out.left[i] = l + room.wet * wetL;
                out.right[i] = r + room.wet * wetR;
            }
        }
    }
    return out;
}

} // namespace assetgen::sound
