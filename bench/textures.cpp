// Time to turn picture files into textures: decoding alone, and decoding plus
// upload into a live OpenGL context (Mesa; run under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1). Pictures are generated here: a 1024 x 1024 JPEG
// with photo-like detail and a 512 x 512 32-bit TGA.
#include "../tests/media/PictureFixtures.h"
#include "media/Texture.h"
#include "platform/GlTestContext.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Built once, on the first call, as a 1024 x 1024 RGB picture. A linear congruential step per
// pixel gives a grain of 0..31 from bits 16-20. The casts wrap each channel to 8 bits: at x = y =
// 1023 the green value (1023 * 1023) >> 10 = 1022 is stored as 254.
const std::vector<uint8_t>& photoJpeg()
{
    static const std::vector<uint8_t> file = [] {
        const int side = 1024;
        std::vector<uint8_t> pixels;
        pixels.reserve(static_cast<size_t>(side) * side * 3);
        uint32_t noise = 12345;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                noise = noise * 1103515245u + 12345u;
                const auto grain = static_cast<uint8_t>((noise >> 16) & 31);
                pixels.push_back(static_cast<uint8_t>((x ^ y) + grain));
                pixels.push_back(static_cast<uint8_t>((x * y) >> 10));
                pixels.push_back(static_cast<uint8_t>(((x + 2 * y) >> 3) + grain));
            }
        return fixtures::jpeg(side, side, 3, pixels, 85);
    }();
    return file;
}

// A 512 x 512 RGBA sheet. Red and green repeat every 256 pixels, and alpha is a checkerboard of
// 16-pixel squares, either fully opaque or fully transparent: at x = 20, y = 5, 20 / 16 + 5 / 16 =
// 1 is odd, so alpha is 255.
const std::vector<uint8_t>& spriteTga()
{
    static const std::vector<uint8_t> file = [] {
        const int side = 512;
        std::vector<fixtures::Rgba> pixels;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                pixels.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + y),
                                  static_cast<uint8_t>((x / 16 + y / 16) % 2 ? 255 : 0)});
        return fixtures::tga(side, side, 32, pixels);
    }();
    return file;
}

// Made once per process. It is null without a display and also when the context could not be made,
// so callers need only one check.
GlTestContext* context()
{
    static std::unique_ptr<GlTestContext> gl =
        GlTestContext::displayAvailable() ? std::make_unique<GlTestContext>(64, 64) : nullptr;
    return gl && gl->ok() ? gl.get() : nullptr;
}

// DoNotOptimize keeps the decoded pixels from being discarded as unused. The byte rate counts the
// encoded file, not the decoded pixels.
void decode(benchmark::State& state, Image (*decoder)(const uint8_t*, size_t), const std::vector<uint8_t>& file)
{
    for (auto _ : state) {
        Image image = decoder(file.data(), file.size());
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

void load(benchmark::State& state, const char* name, const std::vector<uint8_t>& file)
{
    if (!context()) {
        state.SkipWithError("no OpenGL context (run under xvfb-run)");
        return;
    }
    // Argument 0 times level 0 alone, 1 times every mip level.
    const bool mipmap = state.range(0) != 0;
    Texture texture;
    for (auto _ : state) {
        // The same Texture object is loaded again in each iteration.
        texture.loadFromMemory(name, file.data(), file.size(), false, mipmap);
        // OpenGL calls may return before their work is done; waiting here puts the upload inside
        // the timed iteration.
        glFinish();
    }
    // Checked only after the loop, so a picture that fails to load is reported as an error instead
    // of as a quick time.
    if (texture.glName() == 0) state.SkipWithError("the picture did not load");
}

void BM_DecodeJpeg1024(benchmark::State& state) { decode(state, decodeJpeg, photoJpeg()); }
void BM_DecodeTga512x32(benchmark::State& state) { decode(state, decodeTga, spriteTga()); }
void BM_LoadJpeg1024(benchmark::State& state) { load(state, "photo.jpg", photoJpeg()); }
void BM_LoadTga512x32(benchmark::State& state) { load(state, "sheet.tga", spriteTga()); }

} // namespace

BENCHMARK(BM_DecodeJpeg1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTga512x32)->Unit(benchmark::kMillisecond);
// Argument: mipmap flag (0: level 0 alone, 1: every level down to 1 x 1).
BENCHMARK(BM_LoadJpeg1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTga512x32)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
