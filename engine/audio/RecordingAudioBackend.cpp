// The recording audio backend: a log of calls and the play state of each id.
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Logs each audio call and tracks which sounds would be playing or paused, without making a sound.
// play() hands out the ids, and the other calls move them between the two sets or drop them; an id
// is never in both. A call is logged even when it changes nothing, such as stopping an unknown id.
int RecordingAudioBackend::play(std::string_view file, bool loop, float volume)
{
    m_files.emplace_back(file);
    // The id is the count after adding, so ids start at 1. m_files never shrinks, so no id is
    // reused, even after stopAll().
    const int id = static_cast<int>(m_files.size());
    m_playing.insert(id);
    m_calls.push_back({.op = Op::Play, .file = std::string(file), .loop = loop, .volume = volume, .id = id});
    return id;
}

void RecordingAudioBackend::stop(int id)
{
    m_playing.erase(id);
    m_paused.erase(id);
    m_calls.push_back({.op = Op::Stop, .id = id});
}

void RecordingAudioBackend::pause(int id)
{
    // erase returns how many ids it removed, so an unknown, stopped or already paused id does not
    // enter the paused set.
    if (m_playing.erase(id))
        m_paused.insert(id);
    m_calls.push_back({.op = Op::Pause, .id = id});
}

void RecordingAudioBackend::resume(int id)
{
    if (m_paused.erase(id))
        m_playing.insert(id);
    m_calls.push_back({.op = Op::Resume, .id = id});
}

void RecordingAudioBackend::stopAll()
{
    m_playing.clear();
    m_paused.clear();
    m_calls.push_back({.op = Op::StopAll});
}

void RecordingAudioBackend::pauseAll()
{
    // Moves the ids over and leaves m_playing empty, since the two sets share none.
    m_paused.merge(m_playing);
    m_calls.push_back({.op = Op::PauseAll});
}

void RecordingAudioBackend::resumeAll()
{
    m_playing.merge(m_paused);
    m_calls.push_back({.op = Op::ResumeAll});
}

void RecordingAudioBackend::setVolume(int id, float volume)
{
    m_calls.push_back({.op = Op::SetVolume, .volume = volume, .id = id});
}

void RecordingAudioBackend::preload(std::string_view file)
{
    m_preloaded.emplace(file);
    m_calls.push_back({.op = Op::Preload, .file = std::string(file)});
}

void RecordingAudioBackend::uncache(std::string_view file)
{
    // The set's transparent comparator lets find take the view without building a string.
    if (const auto found = m_preloaded.find(file); found != m_preloaded.end())
        m_preloaded.erase(found);
    m_calls.push_back({.op = Op::Uncache, .file = std::string(file)});
}

void RecordingAudioBackend::uncacheAll()
{
    m_preloaded.clear();
    m_calls.push_back({.op = Op::UncacheAll});
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::calls(Op op) const
{
    std::vector<Call> matching;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(matching),
                 [op](const Call& call) { return call.op == op; });
    return matching;
}

std::string RecordingAudioBackend::fileOf(int id) const
{
    // The lower bound is tested first, so 0 and negative ids never reach the unsigned index.
    return id >= 1 && std::size_t(id) <= m_files.size() ? m_files[std::size_t(id) - 1] : std::string();
}

} // namespace engine
