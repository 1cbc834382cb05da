// First cut: the in-memory map only; parsing and files land with the core work.
#include "core/PropertyFile.h"

#include <cstdlib>

bool PropertyFile::load(FileSystem&, const std::string&, bool clearFirst, std::string_view)
{
    if (clearFirst) clear();
    return false;
}
bool PropertyFile::loadFromDisk(const std::string&, bool, std::string_view) { return false; }
bool PropertyFile::parse(const void*, size_t, bool clearFirst, std::string_view)
{
    if (clearFirst) clear();
    return true;
}
bool PropertyFile::save(const std::string&, std::string_view) const { return false; }
std::string PropertyFile::getString(const std::string& key, const std::string& def) const
{
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}
int PropertyFile::getInt(const std::string& key, int def) const { return has(key) ? toInt(getString(key, "")) : def; }
bool PropertyFile::getBool(const std::string& key, bool def) const { return has(key) ? toBool(getString(key, "")) : def; }
float PropertyFile::getFloat(const std::string& key, float def) const { return has(key) ? toFloat(getString(key, "")) : def; }
void PropertyFile::setString(const std::string& key, const std::string& value) { values_[key] = value; }
void PropertyFile::setInt(const std::string& key, int value) { values_[key] = std::to_string(value); }
void PropertyFile::setFloat(const std::string& key, float value) { values_[key] = std::to_string(value); }
std::string PropertyFile::text() const { return {}; }
int PropertyFile::toInt(const std::string& value) { return std::atoi(value.c_str()); }
bool PropertyFile::toBool(const std::string& value) { return toInt(value) != 0; }
float PropertyFile::toFloat(const std::string& value) { return static_cast<float>(std::atof(value.c_str())); }
std::vector<unsigned char> PropertyFile::scramble(std::string_view, std::string_view) { return {}; }
std::string PropertyFile::unscramble(const void*, size_t, std::string_view) { return {}; }
