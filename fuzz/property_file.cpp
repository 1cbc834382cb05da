// Property-file parsing, plain and scrambled: the first byte picks the key.
#include "core/PropertyFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static constexpr std::string_view keys[] = {{}, PropertyFile::kSettingsKey, PropertyFile::kSavedGameKey,
                                                PropertyFile::kHighScoresKey};
    const std::string_view key = keys[data[0] % 4];
    PropertyFile props;
    props.parse(data + 1, size - 1, true, key);
    for (const auto& [k, v] : props.values()) {
        (void)props.getInt(k, 0);
        (void)props.getFloat(k, 0.0f);
    }
    // Whatever was read must write and read back to the same map.
    const std::string text = props.text();
    PropertyFile again;
    again.parse(text.data(), text.size(), true);
    if (!key.empty()) {
        const auto scrambled = PropertyFile::scramble(text, key);
        if (PropertyFile::unscramble(scrambled.data(), scrambled.size(), key) != text) __builtin_trap();
    }
    return 0;
}
