// Decode throughput of the IMA4, MACE 3:1 and u-law codecs in MB/s of
// stored input, beside libavcodec's decoders of the same bytes.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include <cmath>
#include <cstring>
#include <vector>

#include "toolbox/sound/codecs.h"
#include "writers/aiff.h"

namespace {

// Decodes the same stored bytes with the game's codecs and with libavcodec, and reports throughput
// by input size. Input builds the three encoded buffers once, and both benchmark bodies borrow
// them by reference, so a pair of rates covers identical data. Each body also reports
// samples_per_pass, the figure to compare before trusting a pair of rates.
constexpr size_t kFrames = 64 * 16384;  // about a million samples

const std::vector<uint8_t>& Input(FourCharCode code) {
    static std::vector<uint8_t> ima, mace, ulaw;
    // One test guards all three buffers, since they are filled together on the first call. Nothing
    // changes them afterwards, so the returned references stay valid.
    if (ima.empty()) {
        std::vector<int16_t> pcm(kFrames);
        uint32_t seed = 1;
        for (size_t i = 0; i < pcm.size(); i++) {
            seed = seed * 1664525u + 1013904223u;
            // The top 12 bits of seed give 0 to 4095, shifted to -2048 to 2047 as noise. With the
            // sine's 9000 the peak stays near 11048, well inside int16_t.
            pcm[i] = int16_t(9000 * std::sin(double(i) * 0.02) + double(int32_t(seed >> 20) - 2048));
        }
        uint32_t packets = 0;
        ima = fw::EncodeIMA4(pcm, 1, &packets);
        ulaw = fw::EncodeULaw(pcm);
        // Pseudo-random bytes stand for MACE input, with no encoder involved. 1048576 / 3 gives
        // 349525 bytes, and the mask below drops the odd one to leave whole 2-byte packets.
        mace.resize(kFrames / 3);
        for (uint8_t& b : mace) {
            seed = seed * 1664525u + 1013904223u;
            b = uint8_t(seed >> 24);
        }
        mace.resize(mace.size() & ~size_t(1));
    }
    return code == FourCC("ima4") ? ima : code == FourCC("MAC3") ? mace : ulaw;
}

void BM_Ours(benchmark::State& state, FourCharCode code) {
    const std::vector<uint8_t>& in = Input(code);
    auto codec = Kestrix::Sound::GetCodec(code);
    // Sized in whole packets before the loop, so the timed part has no allocation of the output
    // here.
    std::vector<int16_t> out(in.size() / size_t(codec->BytesPerPacket()) * size_t(codec->SamplesPerPacket()));
    for (auto _ : state) {
        codec->Decode(1, in, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.counters["samples_per_pass"] = double(out.size());
}

void BM_Libavcodec(benchmark::State& state, FourCharCode code) {
    const std::vector<uint8_t>& in = Input(code);
    const AVCodecID id = code == FourCC("ima4")   ? AV_CODEC_ID_ADPCM_IMA_QT
                         : code == FourCC("MAC3") ? AV_CODEC_ID_MACE3
                                                  : AV_CODEC_ID_PCM_MULAW;
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* decoder = avcodec_find_decoder(id);
    AVCodecContext* ctx = avcodec_alloc_context3(decoder);
    av_channel_layout_default(&ctx->ch_layout, 1);
    ctx->sample_rate = 22050;
    // Bytes per mono packet for each codec; like the channel layout and rate, it must be set
    // before avcodec_open2.
    ctx->block_align = code == FourCC("ima4") ? 34 : code == FourCC("MAC3") ? 2 : 1;
    if (avcodec_open2(ctx, decoder, nullptr) < 0) {
        state.SkipWithError("libavcodec decoder did not open");
        return;
    }
    // libavcodec may read past the end of a packet, so its input needs this zeroed tail.
    // packet->size leaves the padding out.
    std::vector<uint8_t> padded(in.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(padded.data(), in.data(), in.size());
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int64_t samples = 0;
    for (auto _ : state) {
        packet->data = padded.data();
        packet->size = int(in.size());
        avcodec_send_packet(ctx, packet);
        // Takes frames until the decoder asks for more input, which leaves it ready for the next
        // pass's packet.
        while (avcodec_receive_frame(ctx, frame) == 0) {
            samples += frame->nb_samples;
            benchmark::DoNotOptimize(frame->data[0]);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    // Both sides must have decoded all of it for the rates to compare.
    state.counters["samples_per_pass"] = double(samples) / double(state.iterations());
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
}

BENCHMARK_CAPTURE(BM_Ours, ima4, FourCC("ima4"));
BENCHMARK_CAPTURE(BM_Libavcodec, ima4, FourCC("ima4"));
BENCHMARK_CAPTURE(BM_Ours, mace3, FourCC("MAC3"));
BENCHMARK_CAPTURE(BM_Libavcodec, mace3, FourCC("MAC3"));
BENCHMARK_CAPTURE(BM_Ours, ulaw, FourCC("ulaw"));
BENCHMARK_CAPTURE(BM_Libavcodec, ulaw, FourCC("ulaw"));

}  // namespace

BENCHMARK_MAIN();
