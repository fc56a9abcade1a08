// MP3 decoding through libmpg123 and Ogg Vorbis decoding through libvorbisfile.
#include "AudioDecode.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <memory>

namespace assettest {
namespace {
// Decodes a whole sound file into interleaved float samples, with the format chosen by extension
// in decodeAudio. Both decoders open the file, take rate and channel count from the stream, then
// read blocks until the library reports the end. A failure fills the error text and returns an
// empty Decoded, dropping samples already read. This deleter lets each early return in decodeMp3
// close and free the handle.
struct Mpg123Deleter {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
} // namespace

Decoded decodeMp3(const std::filesystem::path& path, std::string& error)
{
    int code = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> handle(mpg123_new(nullptr, &code));
    if (!handle) {
        error = "mpg123 did not start";
        return {};
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Clears the accepted output formats so that only the float ones added below remain. The read
    // loop treats the buffer as floats and would misread any other encoding.
    mpg123_format_none(handle.get());
    for (long rate : { 22050L, 32000L, 44100L, 48000L })
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) {
        error = "cannot open: " + std::string(mpg123_strerror(handle.get()));
        return {};
    }
    Decoded out;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &out.rate, &out.channels, &encoding) != MPG123_OK) {
        error = "no MPEG audio stream: " + std::string(mpg123_strerror(handle.get()));
        return {};
    }
    std::vector<unsigned char> buffer(1 << 16);
    while (true) {
        std::size_t done = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        const auto* floats = reinterpret_cast<const float*>(buffer.data());
        // The count is in bytes, so 4096 bytes are 1024 floats. Samples are appended before the
        // result is checked, because the call that reports the end may still deliver data.
        out.samples.insert(out.samples.end(), floats, floats + done / sizeof(float));
        if (result == MPG123_DONE)
            break;
        // A new format is a notice and not a failure, so reading goes on.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            error = "decoding failed: " + std::string(mpg123_strerror(handle.get()));
            return {};
        }
    }
    return out;
}

Decoded decodeOgg(const std::filesystem::path& path, std::string& error)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not an Ogg Vorbis file";
        return {};
    }
    const vorbis_info* info = ov_info(&file, -1);
    Decoded out;
    out.rate = info->rate;
    out.channels = info->channels;
    while (true) {
        float** pcm = nullptr;
        int section = 0;
        const long count = ov_read_float(&file, &pcm, 4096, &section);
        if (count == 0)
            break;
        if (count < 0) {
            error = "decoding failed (" + std::to_string(count) + ")";
            // The file struct does not clean up after itself, so each way out after a successful
            // open has to clear it.
            ov_clear(&file);
            return {};
        }
        // The library gives one array per channel and count is per channel. Stereo is stored as
        // left 0, right 0, left 1, right 1.
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < out.channels; ++c)
                out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return out;
}

Decoded decodeAudio(const std::filesystem::path& path, std::string& error)
{
    // The comparison is case-sensitive, so ".OGG" counts as unknown.
    if (path.extension() == ".ogg")
        return decodeOgg(path, error);
    if (path.extension() == ".mp3")
        return decodeMp3(path, error);
    error = "unknown sound format";
    return {};
}

} // namespace assettest
