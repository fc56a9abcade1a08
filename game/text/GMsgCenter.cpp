// The message catalogue: reading sections of the message file, looking texts up, and the
// balloon queue.
#include "text/GMsgCenter.h"

#include "app/GGlobals.h"
#include "engine/resource/DataFolder.h"
#include "engine/scene/Node.h"
#include "engine/text/Utf8.h"
#include "text/GMsgBalloon.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace DenGame {
namespace {

// The instance sits in a function-local static, built on the first call. It is handed out by
// reference so that getInstance() can fill it and release() can empty it.
std::unique_ptr<GMsgCenter>& instanceSlot()
{
    static std::unique_ptr<GMsgCenter> instance;
    return instance;
}

// Kept apart from the instance, so an observer that has been set survives release() and also hears
// of texts from the next singleton.
GMsgCenter::ShownObserver& shownObserver()
{
    static GMsgCenter::ShownObserver observer;
    return observer;
}

// The section's texts from the file's text. Anything that is not an object of sections of
// strings gives nothing for the part that is malformed; the font code never sees bytes that
// are not UTF-8.
std::map<std::string, std::string> readSection(const std::string& fileText, const char* section)
{
    // Returned as it stands at each early exit, so a parse error or an absent section gives an
    // empty map.
    std::map<std::string, std::string> texts;
    rapidjson::Document document;
    document.Parse(fileText.c_str(), fileText.size());
    if (document.HasParseError() || !document.IsObject())
        return texts;
    const auto found = document.FindMember(section);
    if (found == document.MemberEnd() || !found->value.IsObject())
        return texts;
    for (const auto& member : found->value.GetObject()) {
        // Built with the explicit length, so a key holding an escaped null character is not cut
        // short there.
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsString())
            continue;
        std::string text(member.value.GetString(), member.value.GetStringLength());
        if (!engine::text::isValidUtf8(key) || !engine::text::isValidUtf8(text))
            continue;
        // The first of two equal keys wins.
        texts.emplace(key, std::move(text));
    }
    return texts;
}

} // namespace

GMsgCenter* GMsgCenter::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new GMsgCenter);
    return slot.get();
}

void GMsgCenter::release()
{
    auto& slot = instanceSlot();
    // Tested on the slot, not through getInstance(), which would make an instance just to destroy
    // it.
    if (!slot)
        return;
    slot->clear();
    slot->clearQueue();
    slot.reset();
}

std::string GMsgCenter::textFolder()
{
    // Any other language value reads the English folder.
    switch (g_language) {
    case kLanguageKorean:
        return "kr";
    case kLanguageRussian:
        return "ru";
    default:
        return "en";
    }
}

std::string GMsgCenter::messageFile() { return "locale/text/" + textFolder() + "/gamemsg.json"; }

// True means that the section was newly recorded, not that texts were found: after an unreadable
// file it counts as loaded, but empty. To read it again, call removeMessageData() or clear()
// first.
bool GMsgCenter::loadMessageData(const char* section)
{
    const auto loaded = std::find_if(
        m_sections.begin(), m_sections.end(), [section](const auto& s) { return s->name == section; });
    if (loaded != m_sections.end())
        return false;
    auto record = std::make_unique<Section>();
    record->name = section;
    // The language is taken at this moment. A later change of g_language leaves the sections
    // already loaded as they are.
    if (const auto text = engine::DataFolder::readText(messageFile()))
        record->texts = readSection(*text, section);
    m_sections.push_back(std::move(record));
    return true;
}

std::string GMsgCenter::getMsg(const char* section, const char* key) const
{
    for (const auto& record : m_sections) {
        if (record->name != section)
            continue;
        if (const auto found = record->texts.find(key); found != record->texts.end())
            return found->second;
    }
    return {};
}

// The observer is told before the text is returned, and also when the lookup found nothing; it
// then gets an empty text.
std::string GMsgCenter::getShownMsg(const char* section, const char* key) const
{
    std::string text = getMsg(section, key);
    if (const auto& observer = shownObserver())
        observer(section, key, textFolder(), text);
    return text;
}

void GMsgCenter::clear() { m_sections.clear(); }

void GMsgCenter::removeMessageData(const char* section)
{
    std::erase_if(m_sections, [section](const auto& s) { return s->name == section; });
}

void GMsgCenter::showBalloonMessage(engine::Node* parent, engine::Size size, engine::Vec2 pos, bool flip,
    const std::string& section, const std::string& key, float fontSize, engine::Color3B color, float delay,
    float duration)
{
    // The empty callback keeps this balloon out of the queue: its end does not bring up the next
    // queued request.
    showRequest({ parent, size, pos, color, flip, section, key, fontSize, delay, duration }, {});
}

// The wait ends in one of two ways. Normally the balloon's callback calls show(). A balloon taken
// off early, by a focus change or by another balloon on the same parent, never runs that callback;
// the parent test below notices this at the next call, and show() then takes the oldest waiting
// request, not necessarily the one just added.
void GMsgCenter::addBalloonMessage(engine::Node* parent, engine::Size size, engine::Vec2 pos, bool flip,
    const std::string& section, const std::string& key, float fontSize, engine::Color3B color, float delay,
    float duration)
{
    m_queue.push_back(std::make_unique<BalloonRequest>(
        BalloonRequest { parent, size, pos, color, flip, section, key, fontSize, delay, duration }));
    // A queued balloon still up keeps the rest waiting for its end.
    if (!m_queuedBalloon || !m_queuedBalloon->parent())
        show();
}

void GMsgCenter::show()
{
    m_queuedBalloon = nullptr;
    if (m_queue.empty())
        return;
    // Moved out and erased before showing, so the queue has already advanced while the request
    // itself lives on until this method returns.
    const std::unique_ptr<BalloonRequest> request = std::move(m_queue.front());
    m_queue.erase(m_queue.begin());
    // The balloon may outlive the catalogue: it asks for the singleton when it goes.
    m_queuedBalloon
        = showRequest(*request, [](engine::Node* sender) { GMsgCenter::getInstance()->onDestroyBalloon(sender); });
}

// Runs just before the old balloon removes itself, so that one is still on its parent. If the next
// request has the same parent, GMsgBalloon::show() takes the old one off by its tag.
void GMsgCenter::onDestroyBalloon(engine::Node*) { show(); }

void GMsgCenter::clearQueue()
{
    // The request now on screen has already left the queue, so its balloon is reached through the
    // parent of the next one waiting.
    if (!m_queue.empty() && m_queue.front()->parent)
        m_queue.front()->parent->removeChildByTag(GMsgBalloon::kTag);
    m_queue.clear();
    // With the reference gone, the next addBalloonMessage() shows its balloon at once.
    m_queuedBalloon = nullptr;
}

void GMsgCenter::setShownObserver(ShownObserver observer) { shownObserver() = std::move(observer); }

engine::Ref<GMsgBalloon> GMsgCenter::showRequest(
    const BalloonRequest& request, std::function<void(engine::Node*)> onDone)
{
    // Leaves before the text lookup, so the observer does not hear of a text that has nowhere to
    // appear.
    if (!request.parent)
        return nullptr;
    // Looked up when the balloon appears, not when it was queued, so the section must be loaded by
    // then.
    std::string text = getShownMsg(request.section.c_str(), request.key.c_str());
    auto balloon = GMsgBalloon::create();
    balloon->show(request.parent.get(), request.size, request.pos, request.flip, kBalloonZOrder, text,
        request.fontSize, request.color, request.delay, request.duration, std::move(onDone));
    return balloon;
}

} // namespace DenGame
