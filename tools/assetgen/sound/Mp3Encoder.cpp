// MP3 encoding through libmp3lame, all in memory.
#include "sound/Encoders.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace assetgen::sound {
namespace {
// Turns float audio into a complete constant-bitrate MP3 held in memory. The encoder handle is set
// up, fed in chunks, flushed, and finally asked for the Info frame that replaces the first frame
// of the output. This deleter lets a unique_ptr close the handle on every return path, and each
// failure sets `error` and returns empty bytes.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
constexpr std::size_t kChunk = 4096;
} // namespace

Bytes encodeMp3(const Audio& audio, int kbps, std::string& error)
{
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        error = "the MP3 encoder could not start";
        return {};
    }
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), audio.stereo() ? 2 : 1);
    lame_set_mode(lame.get(), audio.stereo() ? JOINT_STEREO : MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    // The Info frame tells decoders how many samples of padding to drop, which keeps loops tight.
    lame_set_bWriteVbrTag(lame.get(), 1);
    // With no ID3 tag written in front, the reserved Info frame sits at offset 0, which the copy
    // at the end relies on.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    // The settings above take effect here, so they must all come before this call.
    if (lame_init_params(lame.get()) < 0) {
        error = "the MP3 encoder refused " + std::to_string(kbps) + " kbps";
        return {};
    }

    Bytes out;
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200: 12320 bytes for 4096
    // frames.
    std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
    // The encode call takes two channel pointers, so mono passes the left one twice.
    const Mono& right = audio.stereo() ? audio.right : audio.left;
    for (std::size_t at = 0; at < audio.frames(); at += kChunk) {
        const int count = int(std::min(kChunk, audio.frames() - at));
        const int written = lame_encode_buffer_ieee_float(
            lame.get(), audio.left.data() + at, right.data() + at, count, buffer.data(), int(buffer.size()));
        if (written < 0) {
            error = "the MP3 encoder failed (" + std::to_string(written) + ")";
            return {};
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds back samples until it can fill a frame; without the flush the end of the sound
    // would be lost.
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), int(buffer.size()));
    if (flushed < 0) {
        error = "the MP3 encoder failed to finish";
        return {};
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);

    // The first frame was kept free for the Info frame; fill it in now that the length is known.
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    if (tagSize == 0 || tagSize > out.size()) {
        error = "the MP3 encoder gave no Info frame";
        return {};
    }
    // Overwrites the reserved bytes in place, so no later frame moves.
    std::copy_n(buffer.begin(), tagSize, out.begin());
    return out;
}

} // namespace assetgen::sound
