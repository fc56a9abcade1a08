// Encoding test tones: plain PCM for .wav, libvorbis for .ogg, LAME for .mp3.
#include "SoundFiles.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

namespace bttest {

namespace {

// A sine tone is synthesised in memory and handed to one of three writers, picked by the format
// string. The WAV writer lays out its header by hand, while the other two drive an encoder
// library. All of them take mono float samples at this rate, so headers and encoder settings must
// keep using the same constant as the synthesis. Each writer reports failure as false.
constexpr int kRate = 44100;

// The sample count is rounded down, so 0.5 s gives 22050 samples. A 440 Hz wave repeats about
// every 100 samples, and its peak of 0.3 stays well within the range of -1 to 1.
std::vector<float> tone(float seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / kRate);
    return samples;
}

// Writes the bytes in the machine's own order, which is what RIFF expects on a little-endian
// machine. Callers name T, because its size decides how many bytes the field takes.
template <class T> void put(std::ofstream& out, T value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples)
{
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of
    // data chunk header, plus the samples.
    put<std::uint32_t>(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put<std::uint32_t>(out, 16);
    put<std::uint16_t>(out, 1);
    put<std::uint16_t>(out, 1);
    put<std::uint32_t>(out, kRate);
    // Bytes per second: one channel of two-byte samples, so 88200.
    put<std::uint32_t>(out, kRate * 2);
    put<std::uint16_t>(out, 2);
    put<std::uint16_t>(out, 16);
    out.write("data", 4);
    put<std::uint32_t>(out, bytes);
    for (float s : samples)
        put<std::int16_t>(out, static_cast<std::int16_t>(s * 32767));
    return static_cast<bool>(out);
}

bool writeOgg(const std::filesystem::path& file, const std::vector<float>& samples)
{
    std::ofstream out(file, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.3f) != 0)
        return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    // Flushing forces out pages that are not full, so the headers end on their own page and audio
    // starts on a new one, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page))
        writePage();
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    std::copy(samples.begin(), samples.end(), buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    // A count of zero marks the end of the input. Without it the encoder would hold back the last
    // samples and the stream would have no end mark.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Only filled pages come out here; the flush after the loop writes the remainder.
            while (ogg_stream_pageout(&stream, &page))
                writePage();
        }
    }
    while (ogg_stream_flush(&stream, &page))
        writePage();
    // Cleared in reverse order of dependence: the block uses the dsp state, and that in turn
    // points to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}

bool writeMp3(const std::filesystem::path& file, const std::vector<float>& samples)
{
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 is room for the flush.
    // One second needs 55125 + 14400 = 69525 bytes.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 7200);
    const int n = static_cast<int>(samples.size());
    int size = lame_encode_buffer_ieee_float(
        lame, samples.data(), samples.data(), n, mp3.data(), static_cast<int>(mp3.size()));
    if (size >= 0)
        size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    lame_close(lame);
    // The file is opened only after this check, so a failed encoding leaves no file behind.
    if (size <= 0)
        return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), size);
    return static_cast<bool>(out);
}

} // namespace

// The format alone decides the encoding and must match exactly, in lower case and without a dot;
// the extension of the path is not looked at.
bool writeTone(const std::filesystem::path& file, const std::string& format, float seconds)
{
    const std::vector<float> samples = tone(seconds);
    if (format == "wav")
        return writeWav(file, samples);
    if (format == "ogg")
        return writeOgg(file, samples);
    if (format == "mp3")
        return writeMp3(file, samples);
    return false;
}

} // namespace bttest
