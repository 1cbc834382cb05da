// tintra-tool xm2wav: renders a module with the game's own replayer and mixer.
#include "Command.h"

#include "media/WavWriter.h"
#include "media/xm/XmRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Without --seconds a song that loops for ever stops here.
constexpr int kLongestSongSeconds = 30 * 60;
// Renders an XM module to a stereo 16-bit WAV file. run reads the options and the two file names,
// loads the whole module into XmRenderer and writes a header with zero length. It then streams
// blocks of rendered frames as little-endian samples and finally rewrites the header with the
// number of frames written. With --seconds exactly that length is rendered, silence included.
// Without it, rendering stops when the song ends, trimmed to songFrames, or at
// kLongestSongSeconds.
constexpr int kBlockFrames = 884;

std::vector<uint8_t> wavHeader(uint32_t frames)
{
    return WavWriter::header(frames, 2, XmRenderer::kRate);
}

int run(const CommandArgs& args)
{
    std::vector<std::string> files;
    double seconds = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seconds") {
            char* end = nullptr;
            // strtod must consume the whole text: "2.5" passes, while "2s" and "x" leave end short
            // of the terminator and fail. Negatives are refused, and so is a missing value.
            if (i + 1 >= args.size() || (seconds = std::strtod(args[i + 1].c_str(), &end), *end != '\0') || seconds < 0) {
                std::fprintf(stderr, "tintra-tool xm2wav: --seconds needs a number of seconds\n");
                return 2;
            }
            ++i;
        } else {
            // Any other argument is a file name, so the option may come before or after the names.
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: tintra-tool xm2wav IN.xm OUT.wav [--seconds N]\n");
        return 2;
    }
    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tintra-tool xm2wav: cannot read %s\n", files[0].c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<XmRenderer> renderer = XmRenderer::load(bytes.data(), bytes.size());
    if (!renderer) {
        std::fprintf(stderr, "tintra-tool xm2wav: %s is not a valid XM module\n", files[0].c_str());
        return 1;
    }
    std::FILE* file = std::fopen(files[1].c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "tintra-tool xm2wav: cannot write %s\n", files[1].c_str());
        return 1;
    }
    // The header's sizes are patched in once the length is known.
    std::vector<uint8_t> header = wavHeader(0);
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    // With --seconds 2 at the 44.1 kHz of the usage text, limit is 88200 frames; a fractional
    // frame is dropped.
    const uint64_t limit = static_cast<uint64_t>((seconds >= 0 ? seconds : kLongestSongSeconds) * XmRenderer::kRate);
    std::vector<int16_t> block(2 * kBlockFrames);
    // Four bytes per frame: two channels of two bytes each.
    std::vector<uint8_t> pcm(4 * kBlockFrames);
    uint64_t frames = 0;
    while (ok && frames < limit && (seconds >= 0 || !renderer->ended())) {
        // The last block is shortened so that no more than limit frames are rendered.
        int n = static_cast<int>(std::min<uint64_t>(kBlockFrames, limit - frames));
        renderer->render(block.data(), n);
        if (seconds < 0)   // not the silence after the song's end
            n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(n), renderer->songFrames() - frames));
        for (size_t i = 0; i < 2 * static_cast<size_t>(n); ++i) {
            // The cast keeps the sample's two's-complement bits, and the low byte goes first.
            const auto v = static_cast<uint16_t>(block[i]);   // little-endian on disk
            pcm[2 * i] = static_cast<uint8_t>(v & 0xFF);
            pcm[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
        ok = std::fwrite(pcm.data(), 4, static_cast<size_t>(n), file) == static_cast<size_t>(n);
        frames += static_cast<uint64_t>(n);
    }
    header = wavHeader(static_cast<uint32_t>(frames));
    // Seeks back and overwrites the placeholder header; this is skipped if an earlier write
    // failed.
    ok = ok && std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 1, header.size(), file) == header.size();
    // fclose runs first, so the file is closed even after a failed write.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        std::fprintf(stderr, "tintra-tool xm2wav: cannot write %s\n", files[1].c_str());
        return 1;
    }
    return 0;
}

const CommandRegistration registration({"xm2wav",
    "  xm2wav IN.xm OUT.wav [--seconds N]   render a module to 44.1 kHz 16-bit stereo WAV\n", run});

}  // namespace
