// SDL_mixer playback: device set-up, the decoded-file cache and id-to-channel bookkeeping.
#include "engine/platform/sdl/SdlAudioBackend.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

// Plays sound files through SDL_mixer and hands out integer ids in place of channel numbers.
// play() takes a decoded chunk from the cache, starts it on a free channel and writes a new id
// into that channel's slot of m_channelIds. Calls that take an id look it up there through
// channelOf(), so an id stops matching once its sound has ended or its channel was given away.
// open() sets up SDL audio and the mixer, and the destructor takes them down in reverse.
constexpr int kInitialChannels = 32;

// Adding 0.5 makes the cast round to nearest: with MIX_MAX_VOLUME at 128, 0.7 gives 89.6 + 0.5,
// cut to 90.
int mixVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("audio", std::string("no audio, staying silent: ") + SDL_GetError());
        return nullptr;
    }
    // A missing decoder is only logged, since other formats can still play.
    const int decoders = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if ((decoders & (MIX_INIT_OGG | MIX_INIT_MP3)) != (MIX_INIT_OGG | MIX_INIT_MP3))
        log::warning("audio", std::string("some decoders are missing: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warning("audio", std::string("no audio device, staying silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    // The table has one slot per channel the mixer really allocated; the index is the channel
    // number.
    backend->m_channelIds.assign(Mix_AllocateChannels(kInitialChannels), kInvalidSoundId);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Channels read from chunk memory while they play, so they stop before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// m_chunks owns what is decoded here. Failures are not cached, so the next request for the file
// tries again.
Mix_Chunk* SdlAudioBackend::chunk(std::string_view file)
{
    const std::string key(file);
    if (auto it = m_chunks.find(key); it != m_chunks.end())
        return it->second;
    const auto bytes = DataFolder::readBytes(file);
    if (!bytes)
        return nullptr;
    // The mixer decodes into memory of its own, so `bytes` need only outlive this call. The final
    // 1 lets it close the SDL_RWops.
    Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!decoded) {
        log::error("audio", key + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(key, decoded);
    return decoded;
}

SdlAudioBackend::Samples SdlAudioBackend::decodedSamples(std::string_view file)
{
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    const Mix_Chunk* sound = chunk(file);
    // Other sample formats give an empty result, because the buffer is read as native 16-bit
    // integers below.
    if (!sound || Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1)
        return {};
    const auto* samples = reinterpret_cast<const std::int16_t*>(sound->abuf);
    // alen counts bytes: 8 bytes are 4 samples, or 2 stereo frames. The span points into the
    // cached chunk and ends with it on uncache().
    return { rate, channels, { samples, sound->alen / sizeof(std::int16_t) } };
}

int SdlAudioBackend::play(std::string_view file, bool loop, float volume)
{
    Mix_Chunk* sound = chunk(file);
    if (!sound)
        return kInvalidSoundId;
    // Channel -1 asks for any free one; a loop count of -1 repeats forever and 0 plays once.
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room for more and try again.
        const auto count = static_cast<int>(m_channelIds.size());
        // Doubles the channels, from 32 to 64 the first time, and keeps the table the same length
        // as the mixer's.
        m_channelIds.resize(Mix_AllocateChannels(count * 2), kInvalidSoundId);
        channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(m_channelIds.size())) {
        log::warning("audio", std::string("cannot play ") + std::string(file) + ": " + Mix_GetError());
        return kInvalidSoundId;
    }
    Mix_Volume(channel, mixVolume(volume));
    const int id = m_nextId++;
    // Overwriting the slot retires the id of the sound that used this channel before.
    m_channelIds[channel] = id;
    return id;
}

int SdlAudioBackend::channelOf(int id) const
{
    if (id == kInvalidSoundId)
        return -1;
    const auto it = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    if (it == m_channelIds.end())
        return -1;
    const auto channel = static_cast<int>(it - m_channelIds.begin());
    // A slot keeps its id after the sound ends, so the mixer is asked too. Mix_Playing also counts
    // paused channels as playing.
    return Mix_Playing(channel) ? channel : -1;
}

bool SdlAudioBackend::isActive(int id) const
{
    return channelOf(id) >= 0;
}

bool SdlAudioBackend::isPaused(int id) const
{
    const int channel = channelOf(id);
    return channel >= 0 && Mix_Paused(channel);
}

void SdlAudioBackend::stop(int id)
{
    if (const int channel = channelOf(id); channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudioBackend::pause(int id)
{
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Pause(channel);
}

void SdlAudioBackend::resume(int id)
{
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Resume(channel);
}

void SdlAudioBackend::setVolume(int id, float volume)
{
    if (const int channel = channelOf(id); channel >= 0)
        Mix_Volume(channel, mixVolume(volume));
}

void SdlAudioBackend::stopAll()
{
    Mix_HaltChannel(-1);
}

void SdlAudioBackend::pauseAll()
{
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAll()
{
    Mix_Resume(-1);
}

void SdlAudioBackend::preload(std::string_view file)
{
    (void)chunk(file);
}

void SdlAudioBackend::freeChunk(Mix_Chunk* sound)
{
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < static_cast<int>(m_channelIds.size()); ++channel) {
        // Mix_GetChunk can still return the last chunk of a finished channel, so Mix_Playing is
        // tested first.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound)
            Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(sound);
}

void SdlAudioBackend::uncache(std::string_view file)
{
    const auto it = m_chunks.find(std::string(file));
    if (it == m_chunks.end())
        return;
    freeChunk(it->second);
    m_chunks.erase(it);
}

void SdlAudioBackend::uncacheAll()
{
    for (auto& [file, sound] : m_chunks)
        freeChunk(sound);
    // The entries hold freed pointers by now and must go before the next lookup.
    m_chunks.clear();
}

} // namespace engine
