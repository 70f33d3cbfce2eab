/*
 * Encodes one channel of samples and writes the pages to disk as they fill. Samples pass through
 * the encoder's analysis buffer into blocks, blocks into packets, and packets into Ogg pages. The
 * header packets must go through the stream before any audio.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

bool writePage(std::ofstream& out, const ogg_page& page)
{
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    return static_cast<bool>(out);
}

} // namespace

bool OggWriter::write(const std::string& path, const std::vector<float>& samples, int sampleRate, int serial)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // Quality-based variable bitrate, one channel. On refusal only info has been set up, so it is
    // all there is to clear.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.45f) != 0) {
        vorbis_info_clear(&info);
        std::fprintf(stderr, "assetgen: the Vorbis encoder refused %d Hz\n", sampleRate);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    bool ok = true;
    // Flushing forces out pages that are not yet full, so the first audio packet starts on a fresh
    // page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        ok = ok && writePage(out, page);
    }

    constexpr std::size_t kChunk = 4096;
    std::size_t position = 0;
    bool ended = false;
    while (!ended && ok) {
        const std::size_t count = std::min(kChunk, samples.size() - position);
        // Writing zero samples tells the encoder that the input is over. 10000 samples go in as
        // 4096, 4096, 1808 and then 0; empty input reaches this on the first pass.
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The buffer belongs to the encoder and is requested again for each chunk; index 0 is
            // the single channel.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                buffer[0][i] = samples[position + i];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            position += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                // pageout yields a page only when enough data has gathered, so several packets may
                // pass before one is written.
                while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = ok && writePage(out, page);
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
        if (count == 0 && !ended) {
            // The end-of-stream page is out once the encoder has drained.
            while (ogg_stream_flush(&stream, &page) != 0) {
                ok = ok && writePage(out, page);
            }
            ended = true;
        }
    }
    // Teardown runs in reverse order of setup, since the block depends on dsp and dsp on info. A
    // failed write also leaves the loop and comes through here.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    out.close();
    // close flushes what the stream still buffers, so out is tested after it to catch a late write
    // error.
    if (!ok || !out) {
        std::fprintf(stderr, "assetgen: writing %s failed\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
