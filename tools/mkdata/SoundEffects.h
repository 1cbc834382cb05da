#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The game's sound effects, synthesised: each is a data name ("wav/bonus.wav")
// with the bytes of a 16-bit mono WAV file at kSoundEffectRate.
constexpr int kSoundEffectRate = 22050;
std::vector<std::pair<std::string, std::vector<uint8_t>>> makeSoundEffects();
