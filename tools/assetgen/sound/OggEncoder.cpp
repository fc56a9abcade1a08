// Ogg Vorbis encoding through libvorbisenc and libogg, all in memory.
#include "sound/Encoders.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace assetgen::sound {
namespace {
// Any fixed number will do: a random serial would change the file on every run.
constexpr int kStreamSerial = 0x42727368;
// Frames handed over per call: 2500 frames go in as 1024, 1024 and 452.
constexpr std::size_t kChunk = 1024;

// Owns the encoder's C structures for one file.
class VorbisWriter {
public:
    VorbisWriter()
    {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
        ogg_stream_init(&m_stream, kStreamSerial);
    }
    // Tears down in reverse order of dependence: the block and DSP state refer to `m_info`, so
    // that goes last. They exist only once start() has got past its quality check, which is what
    // `m_started` records.
    ~VorbisWriter()
    {
        ogg_stream_clear(&m_stream);
        if (m_started) {
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
        }
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    // A copy would share the C structures' heap memory, and both destructors would then free it.
    VorbisWriter(const VorbisWriter&) = delete;
    VorbisWriter& operator=(const VorbisWriter&) = delete;

    // Call once, before any write(). On false only the constructor's structures exist, and the
    // destructor copes with that.
    bool start(int channels, float quality)
    {
        if (vorbis_encode_init_vbr(&m_info, channels, kSampleRate, quality) != 0)
            return false;
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        m_started = true;
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        // Audio starts on a fresh page, as players expect.
        ogg_page page;
        // Flush forces out a page that is not yet full, where pageout would keep the headers
        // waiting and mix them with audio.
        while (ogg_stream_flush(&m_stream, &page) != 0)
            append(page);
        return true;
    }

    // Hands `count` frames to the encoder (0 marks the end of the stream).
    void write(const Audio& audio, std::size_t at, std::size_t count)
    {
        if (count > 0) {
            // The library lends one array per channel given to start(), so `audio` must have the
            // same channel count as it had there.
            float** buffer = vorbis_analysis_buffer(&m_dsp, int(count));
            std::copy_n(audio.left.begin() + std::ptrdiff_t(at), count, buffer[0]);
            if (audio.stereo())
                std::copy_n(audio.right.begin() + std::ptrdiff_t(at), count, buffer[1]);
        }
        // A count of 0 makes the encoder finish its remaining samples and flag the last packet as
        // end of stream, which drain() looks for.
        vorbis_analysis_wrote(&m_dsp, int(count));
        drain();
    }

    // Only complete after the closing write of 0 frames; until then the last pages are still
    // inside the encoder. Empties the writer.
    [[nodiscard]] Bytes take() { return std::move(m_out); }

private:
    // Moves all that is ready from blocks to packets to pages. One write() may yield no page at
    // all, since the encoder and the stream both hold data back.
    void drain()
    {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    append(page);
            }
        }
        ogg_page page;
        // The last page is seldom full, so pageout would leave it behind; once the end packet is
        // in, flush pushes it out.
        if (ogg_stream_eos(&m_stream))
            while (ogg_stream_flush(&m_stream, &page) != 0)
                append(page);
    }
    void append(const ogg_page& page)
    {
        // The page points into the stream's own storage, which later calls reuse, so its bytes are
        // copied at once.
        m_out.insert(m_out.end(), page.header, page.header + page.header_len);
        m_out.insert(m_out.end(), page.body, page.body + page.body_len);
    }

    vorbis_info m_info {};
    vorbis_comment m_comment {};
    vorbis_dsp_state m_dsp {};
    vorbis_block m_block {};
    ogg_stream_state m_stream {};
    bool m_started = false;
    Bytes m_out;
};
} // namespace

Bytes encodeOgg(const Audio& audio, float quality, std::string& error)
{
    VorbisWriter writer;
    if (!writer.start(audio.stereo() ? 2 : 1, quality)) {
        error = "the Vorbis encoder refused quality " + std::to_string(quality);
        return {};
    }
    for (std::size_t at = 0; at < audio.frames(); at += kChunk)
        writer.write(audio, at, std::min(kChunk, audio.frames() - at));
    // Needed even when there are no frames: it closes the stream, and `at` is not used for a count
    // of 0.
    writer.write(audio, 0, 0);
    return writer.take();
}

} // namespace assetgen::sound
