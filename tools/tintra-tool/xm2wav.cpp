// tintra-tool xm2wav: renders a module with the game's own replayer and mixer.
#include "Command.h"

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
constexpr int kBlockFrames = 884;

void put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<uint8_t> wavHeader(uint32_t frames)
{
    const uint32_t dataBytes = frames * 4;
    std::vector<uint8_t> h;
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    put32(h, 36 + dataBytes);
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(h, 16);
    put16(h, 1);                         // PCM
    put16(h, 2);                         // stereo
    put32(h, XmRenderer::kRate);
    put32(h, XmRenderer::kRate * 4);     // bytes per second
    put16(h, 4);                         // bytes per frame
    put16(h, 16);                        // bits
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    put32(h, dataBytes);
    return h;
}

int run(const CommandArgs& args)
{
    std::vector<std::string> files;
    double seconds = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seconds") {
            char* end = nullptr;
            if (i + 1 >= args.size() || (seconds = std::strtod(args[i + 1].c_str(), &end), *end != '\0') || seconds < 0) {
                std::fprintf(stderr, "tintra-tool xm2wav: --seconds needs a number of seconds\n");
                return 2;
            }
            ++i;
        } else {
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
    const uint64_t limit = static_cast<uint64_t>((seconds >= 0 ? seconds : kLongestSongSeconds) * XmRenderer::kRate);
    std::vector<int16_t> pcm;
    std::vector<int16_t> block(2 * kBlockFrames);
    uint64_t frames = 0;
    while (frames < limit && (seconds >= 0 || !renderer->ended())) {
        const int n = static_cast<int>(std::min<uint64_t>(kBlockFrames, limit - frames));
        renderer->render(block.data(), n);
        pcm.insert(pcm.end(), block.begin(), block.begin() + 2 * n);
        frames += static_cast<uint64_t>(n);
    }
    if (seconds < 0)
        frames = std::min(frames, renderer->songFrames());   // not the silence after the end
    std::vector<uint8_t> out = wavHeader(static_cast<uint32_t>(frames));
    out.reserve(out.size() + frames * 4);
    for (uint64_t i = 0; i < 2 * frames; ++i)
        put16(out, static_cast<uint16_t>(pcm[i]));
    std::ofstream file(files[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::fprintf(stderr, "tintra-tool xm2wav: cannot write %s\n", files[1].c_str());
        return 1;
    }
    return 0;
}

const CommandRegistration registration({"xm2wav",
    "  xm2wav IN.xm OUT.wav [--seconds N]   render a module to 44.1 kHz 16-bit stereo WAV\n", run});

}  // namespace
