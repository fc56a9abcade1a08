// The message catalogue: every text the player reads, by section and key, from the current
// language's message file; and the speech balloons that show them beside the fox or an item.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "text/GMsgBalloon.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DenGame {

class GMsgCenter {
public:
    // Depth of a balloon on its parent.
    static constexpr int kBalloonZOrder = 10000021;

    // Told of every catalogue text put on screen: its section, key, language folder and text.
    using ShownObserver = std::function<void(
        const std::string& section, const std::string& key, const std::string& folder, const std::string& text)>;

    // The singleton, made on first use.
    static GMsgCenter* getInstance();
    // clear(), clearQueue(), then the singleton goes; the next getInstance() makes a fresh one.
    static void release();

    GMsgCenter(const GMsgCenter&) = delete;
    GMsgCenter& operator=(const GMsgCenter&) = delete;

    // "locale/text/<folder>/gamemsg.json" with the folder of g_language: "kr", "ru" or "en".
    [[nodiscard]] static std::string textFolder();
    [[nodiscard]] static std::string messageFile();

    // Loads one section of the current language's file. False (and nothing read) when a section
    // of that name is loaded already. A missing or malformed file, section or text leaves the
    // section (or that text) empty; texts that are not valid UTF-8 are dropped.
    bool loadMessageData(const char* section);
    // The text, or "" when the section is not loaded or lacks the key.
    [[nodiscard]] std::string getMsg(const char* section, const char* key) const;
    // getMsg for a text about to be put on screen: the observer hears of it.
    [[nodiscard]] std::string getShownMsg(const char* section, const char* key) const;
    // Forgets every loaded section (before loading them again in another language).
    void clear();
    void removeMessageData(const char* section);

    // A balloon with the text at once on parent (any balloon already there goes).
    void showBalloonMessage(engine::Node* parent, engine::Size size, engine::Vec2 pos, bool flip,
        const std::string& section, const std::string& key, float fontSize, engine::Color3B color, float delay,
        float duration);
    // The same, queued: a balloon shows when the queued one before it has gone (at once when
    // none is up).
    void addBalloonMessage(engine::Node* parent, engine::Size size, engine::Vec2 pos, bool flip,
        const std::string& section, const std::string& key, float fontSize, engine::Color3B color, float delay,
        float duration);
    // Shows the first queued request and drops it from the queue.
    void show();
    // A queued balloon went: the next one shows.
    void onDestroyBalloon(engine::Node* sender);
    // Removes the balloon of the first pending request from its parent and drops every request.
    void clearQueue();

    // The one observer (the headless player); empty to stop.
    static void setShownObserver(ShownObserver observer);

private:
    struct Section {
        std::string name;
        std::map<std::string, std::string> texts;
    };
    struct BalloonRequest {
        engine::Ref<engine::Node> parent;
        engine::Size size;
        engine::Vec2 pos;
        engine::Color3B color;
        bool flip = false;
        std::string section;
        std::string key;
        float fontSize = 0;
        float delay = 0;
        float duration = 0;
    };

    GMsgCenter() = default;
    engine::Ref<GMsgBalloon> showRequest(const BalloonRequest& request, std::function<void(engine::Node*)> onDone);

    std::vector<std::unique_ptr<BalloonRequest>> m_queue;
    // The queued balloon on screen; the next request waits while it has a parent.
    engine::Ref<GMsgBalloon> m_queuedBalloon;
    std::vector<std::unique_ptr<Section>> m_sections;
};

} // namespace DenGame
