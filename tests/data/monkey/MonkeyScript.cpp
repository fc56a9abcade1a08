// The monkey's script writer: a weighted pick of each command, its numbers from the seed.
#include "MonkeyScript.h"

#include "app/HeadlessPlayerScript.h"

#include <cstdio>
#include <functional>
#include <random>

namespace monkey {
namespace {

// Whether this build's script reader takes the line.
bool known(const std::string& line)
{
    DenGame::PlayScriptError error;
    return DenGame::parsePlayScript(line, error).has_value();
}

class Writer {
public:
    Writer(unsigned int seed, const StageShape& stage) : m_random(seed), m_stage(stage) { }

    // 0 .. count - 1.
    int below(int count) { return static_cast<int>(m_random() % static_cast<unsigned int>(count)); }
    // lowest .. highest, both included.
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    double number(double lowest, double highest)
    {
        return lowest + (highest - lowest) * static_cast<double>(m_random()) / static_cast<double>(m_random.max());
    }
    bool chance(int percent) { return below(100) < percent; }

    std::string cell()
    {
        return std::to_string(below(m_stage.rows)) + " " + std::to_string(below(m_stage.cols));
    }
    // Beside the board, or at the far ends of what a script may name.
    std::string cellOffTheGrid()
    {
        if (chance(20))
            return std::to_string(chance(50) ? -DenGame::kMaxTapCell : DenGame::kMaxTapCell) + " "
                + std::to_string(between(-DenGame::kMaxTapCell, DenGame::kMaxTapCell));
        const int row = chance(50) ? between(-3, -1) : between(m_stage.rows, m_stage.rows + 2);
        return std::to_string(row) + " " + std::to_string(between(-3, m_stage.cols + 2));
    }
    std::string point() { return format(number(-200, 1336)) + " " + format(number(-200, 840)); }
    std::string item()
    {
        if (!m_stage.items.empty() && chance(80))
            return std::to_string(m_stage.items[static_cast<std::size_t>(below(static_cast<int>(m_stage.items.size())))]);
        return std::to_string(between(1001, 1008));
    }
    static std::string format(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

private:
    std::mt19937 m_random;
    const StageShape& m_stage;
};

struct Kind {
    int weight;
    std::function<std::string(Writer&)> line;
};

std::vector<Kind> kinds(const ScriptOptions& options)
{
    std::vector<Kind> all {
        { 30, [](Writer& w) { return "tap " + w.cell(); } },
        { 8, [](Writer& w) { return "tap " + w.cellOffTheGrid(); } },
        { 8, [](Writer& w) { return "drag " + w.point() + " " + w.point(); } },
        { 5,
            [](Writer& w) {
                return "pinch " + Writer::format(w.chance(10) ? (w.chance(50) ? 0.01 : 100) : w.number(0.3, 3));
            } },
        { 12, [](Writer& w) { return "wait " + Writer::format(w.chance(5) ? 10 : w.number(0, 3)); } },
        { 15, [](Writer&) { return std::string("idle"); } },
        // The item commands, where this build has them.
        { 6, [](Writer& w) { return "item " + w.item(); } },
        { 6, [](Writer& w) { return "place " + w.cell(); } },
        { 3, [](Writer& w) { return "select " + w.item(); } },
        { 6, [](Writer& w) { return "button " + std::to_string(w.between(1, 4)); } },
    };
    if (options.back)
        all.push_back({ 1, [](Writer&) { return std::string("back"); } });
    if (options.resize)
        all.push_back({ 1, [](Writer& w) {
            return "resize " + std::to_string(w.between(320, 2000)) + " " + std::to_string(w.between(240, 1400));
        } });
    // A sample of each kind tells whether the reader takes it.
    const StageShape anyStage;
    Writer probe(0, anyStage);
    std::erase_if(all, [&](const Kind& kind) { return !known(kind.line(probe)); });
    return all;
}

} // namespace

std::string monkeyScript(unsigned int seed, const StageShape& stage, const ScriptOptions& options)
{
    const std::vector<Kind> choices = kinds(options);
    int total = 0;
    for (const Kind& kind : choices)
        total += kind.weight;
    Writer writer(seed, stage);
    std::string script = "idle\n"; // the fox lands first
    for (int i = 0; i < options.commands; ++i) {
        int pick = writer.below(total);
        for (const Kind& kind : choices) {
            if ((pick -= kind.weight) < 0) {
                script += kind.line(writer) + "\n";
                break;
            }
        }
    }
    return script;
}

} // namespace monkey
