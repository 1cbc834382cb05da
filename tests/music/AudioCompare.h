#pragma once
// Loudness and spectrum measures for comparing renders of the same music.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audiocmp {

struct Stereo {
    std::vector<float> left, right;
};

inline Stereo fromInterleaved(const std::vector<int16_t>& pcm)
{
    Stereo s;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
        s.left.push_back(pcm[i] / 32768.0f);
        s.right.push_back(pcm[i + 1] / 32768.0f);
    }
    return s;
}

// A 16-bit stereo PCM WAV file; empty if it is not one.
inline Stereo readWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u32 = [&](size_t p) { return static_cast<uint32_t>(b[p] | b[p + 1] << 8 | b[p + 2] << 16 | b[p + 3] << 24); };
    size_t p = 12;
    while (b.size() >= 12 && p + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p) + 4);
        const size_t size = u32(p + 4);
        if (id == "data") {
            std::vector<int16_t> pcm;
            for (size_t i = p + 8; i + 1 < std::min(b.size(), p + 8 + size); i += 2)
                pcm.push_back(static_cast<int16_t>(b[i] | b[i + 1] << 8));
            return fromInterleaved(pcm);
        }
        p += 8 + size + (size & 1);
    }
    return {};
}

constexpr double kFloorDb = -70.0;   // quieter counts as silence

// RMS level of each 10 ms frame in dBFS, floored.
inline std::vector<double> loudness(const std::vector<float>& x, size_t frame = 441)
{
    std::vector<double> out;
    for (size_t i = 0; i + frame <= x.size(); i += frame) {
        double sum = 0;
        for (size_t j = i; j < i + frame; ++j)
            sum += static_cast<double>(x[j]) * x[j];
        out.push_back(std::max(kFloorDb, 10.0 * std::log10(sum / frame + 1e-20)));
    }
    return out;
}

inline double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

struct Difference {
    double median = 0;    // dB
    double p95 = 0;       // dB
    double offset = 0;    // dB removed before measuring
    size_t compared = 0;  // values where either side was above the floor
};

// Differences between two level curves (dB), where either is above the floor,
// optionally after removing their median offset.
inline Difference compareLevels(const std::vector<double>& a, const std::vector<double>& b, bool removeOffset)
{
    std::vector<double> both, raw;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] > kFloorDb || b[i] > kFloorDb)
            raw.push_back(a[i] - b[i]);
        if (a[i] > kFloorDb && b[i] > kFloorDb)
            both.push_back(a[i] - b[i]);
    }
    Difference d;
    d.offset = removeOffset ? percentile(both, 0.5) : 0.0;
    std::vector<double> dev;
    for (double r : raw)
        dev.push_back(std::fabs(r - d.offset));
    d.median = percentile(dev, 0.5);
    d.p95 = percentile(dev, 0.95);
    d.compared = raw.size();
    return d;
}

// Pearson correlation of two level curves (dB) over the values where either
// is above the floor; 1 when both stay silent throughout.
inline double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    size_t count = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] <= kFloorDb && b[i] <= kFloorDb)
            continue;
        sa += a[i];
        sb += b[i];
        saa += a[i] * a[i];
        sbb += b[i] * b[i];
        sab += a[i] * b[i];
        ++count;
    }
    if (count == 0)
        return 1.0;
    const double n = static_cast<double>(count);
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    if (va <= 0 || vb <= 0)
        return va == vb ? 1.0 : 0.0;
    return (sab - sa * sb / n) / std::sqrt(va * vb);
}

inline void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Twiddles from one table kept between calls, multiplied out by hand:
    // std::complex's operator* checks for infinities on every product, which
    // made whole songs slow to measure.
    static std::vector<double> wr, wi;
    if (wr.size() != n / 2) {
        wr.resize(n / 2);
        wi.resize(n / 2);
        for (size_t k = 0; k < n / 2; ++k) {
            wr[k] = std::cos(2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n));
            wi[k] = -std::sin(2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n));
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t stride = n / len;
        for (size_t i = 0; i < n; i += len) {
            for (size_t j = 0; j < len / 2; ++j) {
                const double cr = wr[j * stride], ci = wi[j * stride];
                const std::complex<double> u = a[i + j], x = a[i + j + len / 2];
                const std::complex<double> v(x.real() * cr - x.imag() * ci, x.real() * ci + x.imag() * cr);
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
            }
        }
    }
}

// Energy of each one-third-octave band from 50 Hz to 16 kHz over the whole signal, dB.
inline std::vector<double> thirdOctaveBands(const std::vector<float>& x, double rate = 44100)
{
    constexpr size_t kSize = 8192;
    std::vector<double> power(kSize / 2, 0.0), window(kSize);
    for (size_t i = 0; i < kSize; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kSize);
    // Half-overlapping blocks, two at a time: one as the real part, the next
    // as the imaginary part of one transform. Their powers at bin k add up to
    // (|Z[k]|^2 + |Z[N-k]|^2) / 2.
    std::vector<size_t> starts;
    for (size_t start = 0; start + kSize <= x.size(); start += kSize / 2)
        starts.push_back(start);
    std::vector<std::complex<double>> a(kSize);
    for (size_t b = 0; b < starts.size(); b += 2) {
        const bool pair = b + 1 < starts.size();
        for (size_t i = 0; i < kSize; ++i)
            a[i] = {x[starts[b] + i] * window[i], pair ? x[starts[b + 1] + i] * window[i] : 0.0};
        fft(a);
        for (size_t i = 0; i < kSize / 2; ++i)
            power[i] += 0.5 * (std::norm(a[i]) + std::norm(a[(kSize - i) % kSize]));
    }
    std::vector<double> bands;
    for (int k = -13; k <= 12; ++k) {   // 50 Hz .. 16 kHz
        const double centre = 1000.0 * std::exp2(k / 3.0);
        double sum = 1e-12;
        for (size_t i = 1; i < kSize / 2; ++i) {
            const double f = static_cast<double>(i) * rate / kSize;
            if (f >= centre * std::exp2(-1.0 / 6) && f < centre * std::exp2(1.0 / 6))
                sum += power[i];
        }
        bands.push_back(10.0 * std::log10(sum));
    }
    return bands;
}

inline std::vector<float> mono(const Stereo& s)
{
    std::vector<float> m(std::min(s.left.size(), s.right.size()));
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = 0.5f * (s.left[i] + s.right[i]);
    return m;
}

}  // namespace audiocmp
