// The stage checks that go beyond form: each looks at the read document (and, for keys written
// twice, at the JSON itself) and names the place in the document that the stage writer must mend.
#include "stage/StageMeaning.h"

#include "stage/ObjectCodes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace DenGame {
namespace {

using rapidjson::Value;

std::string cellText(const MRowcol& cell)
{
    return "(" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + ")";
}

std::string cellPlace(int row, int col)
{
    return "map_data/r" + std::to_string(row) + "/c" + std::to_string(col);
}

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

class MeaningCheck {
public:
    MeaningCheck(const StageDocument& document, std::vector<StageProblem>& problems)
        : m_doc(document), m_problems(problems), m_cover(document.cells.size(), -1)
    {
    }

    void run(const Value& root)
    {
        coverMultiCellObjects();
        checkEntrance();
        checkExit();
        checkArrowTimings(root);
        checkTeleportLinks();
        checkDuplicateKeys(root);
    }

private:
    void warn(std::string place, std::string message)
    {
        m_problems.push_back({ StageProblem::Severity::Warning, std::move(place), std::move(message) });
    }
    [[nodiscard]] int indexOf(int row, int col) const { return row * m_doc.mapSize.col + col; }
    [[nodiscard]] MRowcol cellAt(int index) const
    {
        return MRowcol(index / m_doc.mapSize.col, index % m_doc.mapSize.col);
    }

    // Marks every cell that a multi-cell object covers with the index of the object's own cell,
    // and warns where two upper objects claim one cell.
    void coverMultiCellObjects()
    {
        for (int row = 0; row < m_doc.mapSize.row; ++row) {
            for (int col = 0; col < m_doc.mapSize.col; ++col) {
                const StageCell& cell = m_doc.cell(row, col);
                if (!cell.hasHigh || !ObjectCode::isMulticell(cell.high.code) || cell.highSize.row < 1)
                    continue;
                coverFootprint(row, col, cell.highSize);
            }
        }
    }

    void coverFootprint(int row, int col, const MRowcol& size)
    {
        const int owner = indexOf(row, col);
        for (int r = row; r < row + size.row; ++r) {
            for (int c = col; c < col + size.col; ++c) {
                const int index = indexOf(r, c);
                const bool ownCell = index == owner;
                const int other = m_cover[static_cast<std::size_t>(index)] >= 0
                    ? m_cover[static_cast<std::size_t>(index)]
                    : (!ownCell && m_doc.cell(r, c).hasHigh ? index : -1);
                if (other >= 0) {
                    warn(cellPlace(row, col) + "/high_size",
                        "the object at " + cellText(MRowcol(row, col)) + " overlaps the upper object at "
                            + cellText(cellAt(other)) + " on cell " + cellText(MRowcol(r, c)));
                    return;
                }
                m_cover[static_cast<std::size_t>(index)] = owner;
            }
        }
    }

    void checkEntrance()
    {
        const MRowcol& enter = m_doc.enter;
        const StageCell& cell = m_doc.cell(enter.row, enter.col);
        const std::string at = "the entrance " + cellText(enter);
        if (enter == m_doc.exit)
            warn("map_enter", at + " is also the exit cell");
        if (!cell.hasLow || !ObjectCode::makesLowObject(cell.low.code))
            warn("map_enter", at + " has no floor");
        else if (cell.low.code == ObjectCode::kLowerHole)
            warn("map_enter", at + " is a hole");
        const int cover = m_cover[static_cast<std::size_t>(indexOf(enter.row, enter.col))];
        if (cover >= 0)
            warn("map_enter", at + " is under the multi-cell object at " + cellText(cellAt(cover)));
        else if (cell.hasHigh && ObjectCode::isObstacle(cell.high.code))
            warn("map_enter", at + " is inside an obstacle (code " + std::to_string(cell.high.code) + ")");
    }

    void checkExit()
    {
        const StageCell& cell = m_doc.cell(m_doc.exit.row, m_doc.exit.col);
        if (!cell.hasLow || !ObjectCode::makesLowObject(cell.low.code))
            warn("map_exit", "the exit cell " + cellText(m_doc.exit) + " has no floor");
    }

    // A timing that must be above 0 (a period) or at least 0 (a start delay). The reader checks
    // the flame floors' own timings as it reads them.
    void checkTiming(const std::string& place, double seconds, bool mayBeZero)
    {
        if (!std::isfinite(seconds))
            warn(place, "a timing of " + secondsText(seconds) + " s is not a finite number");
        else if (seconds < 0 || (seconds == 0 && !mayBeZero))
            warn(place, "a timing of " + secondsText(seconds) + " s is " + (mayBeZero ? "below 0" : "not above 0"));
    }

    // A teleport sends only to another teleport floor; one whose link leads anywhere else never
    // acts. (Links off the grid are left out by the reader, with their own warning.)
    void checkTeleportLinks()
    {
        for (int row = 0; row < m_doc.mapSize.row; ++row) {
            for (int col = 0; col < m_doc.mapSize.col; ++col) {
                const StageCell& cell = m_doc.cell(row, col);
                if (!cell.hasLow || cell.low.code != ObjectCode::kLowerTeleport || !cell.teleportLink.isValid())
                    continue;
                const MRowcol& link = cell.teleportLink;
                const std::string place = cellPlace(row, col) + "/low_link";
                const std::string at = "the teleport at " + cellText(MRowcol(row, col));
                const StageCell& target = m_doc.cell(link.row, link.col);
                if (link.isEqual(row, col))
                    warn(place, at + " links to itself; it never sends");
                else if (!target.hasLow || target.low.code != ObjectCode::kLowerTeleport)
                    warn(place, at + " links to " + cellText(link) + ", which is not a teleport floor; it never sends");
            }
        }
    }

    // Read from the file itself: the document keeps only the traps that load, so its order would
    // not give the place of an entry.
    void checkArrowTimings(const Value& root)
    {
        const auto traps = root.FindMember("map_traps");
        if (traps == root.MemberEnd() || !traps->value.IsArray())
            return;
        for (rapidjson::SizeType i = 0; i < traps->value.Size(); ++i) {
            const Value& trap = traps->value[i];
            if (!trap.IsObject())
                continue;
            const auto obj = trap.FindMember("obj");
            if (obj == trap.MemberEnd() || !obj->value.IsArray() || obj->value.Empty() || !obj->value[0].IsInt()
                || obj->value[0].GetInt() != static_cast<int>(ObjectCode::kTrapArrowHole))
                continue;
            for (const auto& [key, mayBeZero] : { std::pair { "frate", false }, std::pair { "delay", true } }) {
                const auto value = trap.FindMember(key);
                if (value != trap.MemberEnd() && value->value.IsNumber())
                    checkTiming("map_traps/" + std::to_string(i) + "/" + key,
                        static_cast<float>(value->value.GetDouble()), mayBeZero);
            }
        }
    }

    // Every object of the file, walked without recursion (the reader accepts deep nesting).
    void checkDuplicateKeys(const Value& root)
    {
        std::vector<std::pair<const Value*, std::string>> pending { { &root, std::string() } };
        for (std::size_t next = 0; next < pending.size(); ++next) {
            const Value* value = pending[next].first;
            const std::string place = pending[next].second;
            const auto child = [&](std::string_view segment) {
                return place.empty() ? std::string(segment) : place + "/" + std::string(segment);
            };
            if (value->IsArray()) {
                for (rapidjson::SizeType i = 0; i < value->Size(); ++i)
                    if ((*value)[i].IsObject() || (*value)[i].IsArray())
                        pending.emplace_back(&(*value)[i], child(std::to_string(i)));
                continue;
            }
            if (!value->IsObject())
                continue;
            std::unordered_set<std::string_view> names;
            for (auto member = value->MemberBegin(); member != value->MemberEnd(); ++member) {
                const std::string_view name(member->name.GetString(), member->name.GetStringLength());
                if (!names.insert(name).second) {
                    warn(child(name), "key written twice; only the first is read");
                    continue;
                }
                if (member->value.IsObject() || member->value.IsArray())
                    pending.emplace_back(&member->value, child(name));
            }
        }
    }

    const StageDocument& m_doc;
    std::vector<StageProblem>& m_problems;
    // For each cell, the index of the multi-cell object's own cell that covers it; -1 for none.
    std::vector<int> m_cover;
};

} // namespace

void checkStageMeaning(const Value& root, const StageDocument& document, std::vector<StageProblem>& problems)
{
    MeaningCheck(document, problems).run(root);
}

} // namespace DenGame
