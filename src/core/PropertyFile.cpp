#include "core/PropertyFile.h"

#include "core/FileSystem.h"
#include "core/Random.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

bool isSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// "//" starts a comment that runs to the end of its line, wherever it stands,
// inside a quoted value too. The comment is overwritten with blanks.
void blankComments(std::string& text)
{
    for (size_t pos = 1; pos < text.size(); ++pos) {
        if (text[pos - 1] != '/' || text[pos] != '/') continue;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        for (size_t i = pos - 1; i < end; ++i) text[i] = ' ';
        pos = end;
    }
}

}  // namespace

bool PropertyFile::load(FileSystem& fs, const std::string& name, bool clearFirst, std::string_view key)
{
    FileData file = fs.read(name);
    if (!file.found) return false;
    return parse(file.bytes.data(), file.bytes.size(), clearFirst, key);
}

bool PropertyFile::loadFromDisk(const std::string& path, bool clearFirst, std::string_view key)
{
    std::vector<uint8_t> bytes;
    if (!FileSystem::readDiskFile(path, bytes)) return false;
    return parse(bytes.data(), bytes.size(), clearFirst, key);
}

bool PropertyFile::parse(const void* bytes, size_t size, bool clearFirst, std::string_view key)
{
    if (clearFirst) clear();
    std::string text = key.empty() ? std::string(static_cast<const char*>(bytes), bytes ? size : 0)
                                   : unscramble(bytes, size, key);
    blankComments(text);

    const size_t n = text.size();
    size_t pos = 0;
    auto skipSpace = [&] {
        while (pos < n && isSpace(text[pos])) ++pos;
    };
    auto word = [&] {
        const size_t start = pos;
        while (pos < n && !isSpace(text[pos])) ++pos;
        return text.substr(start, pos - start);
    };
    for (;;) {
        skipSpace();
        std::string name = word();
        if (name.empty()) break;
        skipSpace();  // a value may stand on the line after its key
        std::string value;
        if (pos < n && text[pos] == '"') {
            // Quoted: everything up to the next quote; an unclosed one runs to the end.
            const size_t start = ++pos;
            const size_t close = text.find('"', start);
            pos = close == std::string::npos ? n : close;
            value = text.substr(start, pos - start);
            if (pos < n) ++pos;
        } else {
            value = word();
        }
        values_[name] = std::move(value);
    }
    return true;
}

std::string PropertyFile::text() const
{
    std::string out;
    for (const auto& [name, value] : values_) {
        // Empty values are quoted too, so that they read back empty instead
        // of swallowing the next key.
        const bool quote = value.empty() || value.find(' ') != std::string::npos;
        out += name;
        out += ' ';
        if (quote) out += '"';
        out += value;
        if (quote) out += '"';
        out += '\n';
    }
    return out;
}

std::vector<unsigned char> PropertyFile::bytes(std::string_view key) const
{
    const std::string plain = text();
    if (key.empty()) return {plain.begin(), plain.end()};
    return scramble(plain, key);
}

bool PropertyFile::save(const std::string& path, std::string_view key) const
{
    return FileSystem::writeDiskFile(path, bytes(key));
}

std::string PropertyFile::getString(const std::string& key, const std::string& def) const
{
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

int PropertyFile::getInt(const std::string& key, int def) const
{
    auto it = values_.find(key);
    return it == values_.end() ? def : toInt(it->second);
}

bool PropertyFile::getBool(const std::string& key, bool def) const
{
    auto it = values_.find(key);
    return it == values_.end() ? def : toBool(it->second);
}

float PropertyFile::getFloat(const std::string& key, float def) const
{
    auto it = values_.find(key);
    return it == values_.end() ? def : toFloat(it->second);
}

void PropertyFile::setString(const std::string& key, const std::string& value) { values_[key] = value; }

void PropertyFile::setInt(const std::string& key, int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    values_[key] = buffer;
}

void PropertyFile::setFloat(const std::string& key, float value)
{
    // "%f" of a large float needs up to 39 digits before the point.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    values_[key] = buffer;
}

// Like sscanf "%d": leading white space and a sign are accepted, reading
// stops at the first non-digit ("12abc" is 12) and a value without digits is
// 0. Out-of-range numbers are clamped instead of being undefined.
int PropertyFile::toInt(const std::string& value)
{
    const long v = std::strtol(value.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

bool PropertyFile::toBool(const std::string& value) { return toInt(value) != 0; }

// Like sscanf "%f"; a value that is no number is 0.
float PropertyFile::toFloat(const std::string& value) { return std::strtof(value.c_str(), nullptr); }

std::vector<unsigned char> PropertyFile::scramble(std::string_view text, std::string_view key)
{
    Random local(Random::clockSeed());
    return scramble(text, key, local);
}

// The text rotated left by r (one draw), then each byte chained to the one
// before it through the key. An empty text has no rotation byte and
// scrambles to nothing.
std::vector<unsigned char> PropertyFile::scramble(std::string_view text, std::string_view key, Random& random)
{
    const size_t n = text.size();
    if (n == 0 || key.empty()) return std::vector<unsigned char>(text.begin(), text.end());
    const size_t k = key.size();
    const int draw = random.next();
    const size_t r = static_cast<size_t>(n <= 100 ? draw % static_cast<int>(n) : draw % 100);

    std::vector<unsigned char> out(n + 1);
    out[0] = static_cast<unsigned char>(r);
    for (size_t i = 0; i < n; ++i) out[i + 1] = static_cast<unsigned char>(text[(r + i) % n]);
    for (size_t i = 1; i <= n; ++i) {
        const unsigned char prev = out[i - 1];
        out[i] = static_cast<unsigned char>(((out[i] ^ prev) ^ static_cast<unsigned char>(key[i % k])) + prev);
    }
    return out;
}

// The rotation byte of a file scrambled with another key, or damaged, may
// lie outside the text; it is then taken modulo the length, so decoding never
// leaves the buffer and still gives back every byte.
std::string PropertyFile::unscramble(const void* bytes, size_t size, std::string_view key)
{
    if (size == 0 || bytes == nullptr) return {};
    const auto* in = static_cast<const unsigned char*>(bytes);
    if (key.empty()) return std::string(reinterpret_cast<const char*>(in), size);
    const size_t n = size - 1;
    if (n == 0) return {};
    const size_t k = key.size();

    std::string plain(n, '\0');
    const long rotation = static_cast<signed char>(in[0]);
    const size_t r = static_cast<size_t>(((rotation % long(n)) + long(n)) % long(n));
    for (size_t i = 1; i <= n; ++i) {
        const unsigned char prev = in[i - 1];
        const auto t = static_cast<unsigned char>(static_cast<unsigned char>(in[i] - prev) ^ prev ^
                                                  static_cast<unsigned char>(key[i % k]));
        plain[(r + i - 1) % n] = static_cast<char>(t);
    }
    return plain;
}
