// First cut: registry only; the pack reader lands with the core work.
#include "core/FileSystem.h"

#include <map>
#include <memory>

namespace {
std::map<std::string, std::unique_ptr<FileSystem>>& registry()
{
    static std::map<std::string, std::unique_ptr<FileSystem>> instances;
    return instances;
}
}

FileSystem* FileSystem::create(const std::string& name)
{
    auto& slot = registry()[name];
    slot = std::make_unique<FileSystem>();
    return slot.get();
}

FileSystem* FileSystem::get(const std::string& name)
{
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

void FileSystem::destroy(const std::string& name) { registry().erase(name); }
void FileSystem::setPassword(const std::string& password) { password_ = password; }
bool FileSystem::openPack(const std::string&) { return false; }
FileData FileSystem::read(const std::string&) const { return {}; }
bool FileSystem::addFile(const std::string&, const std::string&, bool) { return false; }
void FileSystem::addData(const std::string&, std::vector<uint8_t>, bool) {}
bool FileSystem::writePack(const std::string&) const { return false; }
void FileSystem::scramble(uint8_t*, size_t, const std::string&) {}
