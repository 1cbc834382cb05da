#include "core/FileSystem.h"

#include "core/ByteReader.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string lowerCase(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Names compare equal when they differ only in the kind of slash.
bool sameIgnoringSlashes(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '\\' ? '/' : a[i];
        char y = b[i] == '\\' ? '/' : b[i];
        if (x != y) return false;
    }
    return true;
}

// A descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded.
    bool close()
    {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads exactly size bytes at offset; false on a short read.
bool readAt(int fd, uint64_t offset, void* out, size_t size)
{
    auto* dst = static_cast<uint8_t*>(out);
    while (size > 0) {
        ssize_t got = ::pread(fd, dst, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        dst += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// Size of an open regular file, or -1 for anything else.
int64_t regularFileSize(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void FileSystem::setPassword(const std::string& password) { password_ = password; }

// The directory is read into new lists and replaces the old one only when
// the whole pack checks out: a pack whose count, name or data runs past the
// end of the file is rejected as a whole, so nothing is ever read or
// allocated beyond the bytes the file holds.
bool FileSystem::openPack(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    const int64_t fileSize = regularFileSize(fd.get());
    uint8_t header[6];
    if (fileSize < 6 || !readAt(fd.get(), 0, header, sizeof header)) return false;
    if (header[0] != 'L' || header[1] != 'B') return false;

    const uint64_t end = static_cast<uint64_t>(fileSize);
    const uint32_t count = ByteReader(header, sizeof header).u32(2);
    constexpr uint64_t kSmallestEntry = 4 + 0 + 4 + 1;
    if (count > (end - 6) / kSmallestEntry) return false;

    std::vector<Entry> entries;
    std::vector<std::string> names;
    entries.reserve(count);
    names.reserve(count);
    uint64_t pos = 6;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t field[4];
        if (pos + 4 > end || !readAt(fd.get(), pos, field, 4)) return false;
        const uint32_t nameLength = ByteReader(field, sizeof field).u32(0);
        pos += 4;
        if (nameLength >= kMaxNameLength || pos + nameLength + 5 > end) return false;
        char nameBytes[kMaxNameLength];
        uint8_t sizeAndFlag[5];
        if (!readAt(fd.get(), pos, nameBytes, nameLength) || !readAt(fd.get(), pos + nameLength, sizeAndFlag, 5))
            return false;
        pos += nameLength + 5;
        Entry entry;
        entry.size = ByteReader(sizeAndFlag, sizeof sizeAndFlag).u32(0);
        entry.scrambled = static_cast<char>(sizeAndFlag[4]);
        entry.offset = static_cast<uint32_t>(pos);
        entry.originalName.assign(nameBytes, nameLength);
        if (pos + entry.size > end || pos > UINT32_MAX) return false;
        pos += entry.size;
        names.push_back(lowerCase(entry.originalName));
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    names_ = std::move(names);
    packPath_ = path;
    return true;
}

FileData FileSystem::readEntry(size_t i) const
{
    const Entry& entry = entries_[i];
    FileData result;
    result.offset = entry.offset;
    result.scrambled = entry.scrambled;
    if (entry.inMemory) {
        result.bytes = entry.pending;
        result.found = true;
        return result;
    }
    Fd fd(::open(packPath_.c_str(), O_RDONLY | O_CLOEXEC));
    // The pack may have changed since openPack: check the size again before allocating.
    const int64_t fileSize = fd.get() < 0 ? -1 : regularFileSize(fd.get());
    if (fileSize < 0 || uint64_t(entry.offset) + entry.size > uint64_t(fileSize)) return FileData{};
    result.bytes.resize(entry.size);
    if (!readAt(fd.get(), entry.offset, result.bytes.data(), entry.size)) return FileData{};
    if (entry.scrambled == 'y') scramble(result.bytes.data(), result.bytes.size(), password_);
    result.found = true;
    return result;
}

FileData FileSystem::readPacked(const std::string& name) const
{
    const std::string wanted = lowerCase(name);
    for (size_t i = 0; i < names_.size(); ++i)
        if (sameIgnoringSlashes(wanted, names_[i])) return readEntry(i);
    return FileData{};
}

FileData FileSystem::read(const std::string& name) const
{
    FileData entry = readPacked(name);
    if (entry.found) return entry;  // an unreadable pack entry falls back to the loose file
    // Data files on disk are stored in lower case with '/' separators.
    std::string loose = lowerCase(name);
    for (char& c : loose)
        if (c == '\\') c = '/';
    FileData result;
    result.found = readDiskFile(loose, result.bytes);
    return result;
}

bool FileSystem::addFile(const std::string& diskPath, const std::string& entryName, bool scrambleIt)
{
    std::vector<uint8_t> bytes;
    if (!readDiskFile(diskPath, bytes)) return false;
    addData(entryName, std::move(bytes), scrambleIt);
    return true;
}

void FileSystem::addData(const std::string& entryName, std::vector<uint8_t> bytes, bool scrambleIt)
{
    Entry entry;
    entry.size = static_cast<uint32_t>(bytes.size());
    entry.scrambled = scrambleIt ? 'y' : 'n';
    entry.inMemory = true;
    entry.pending = std::move(bytes);
    entry.originalName = entryName;
    entries_.push_back(std::move(entry));
    names_.push_back(lowerCase(entryName));
}

// Entries read from an opened pack are copied over (unscrambled and scrambled
// again with the current password); entries added in memory are written from
// their bytes. Names too long for a reader to accept make the write fail.
bool FileSystem::writePack(const std::string& path) const
{
    std::vector<uint8_t> out{'L', 'B'};
    putU32(out, static_cast<uint32_t>(entries_.size()));
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.originalName.size() >= kMaxNameLength) return false;
        FileData data = readEntry(i);
        if (!data.found || data.bytes.size() > UINT32_MAX) return false;
        putU32(out, static_cast<uint32_t>(entry.originalName.size()));
        out.insert(out.end(), entry.originalName.begin(), entry.originalName.end());
        putU32(out, data.size());
        out.push_back(static_cast<uint8_t>(entry.scrambled));
        if (entry.scrambled == 'y') scramble(data.bytes.data(), data.bytes.size(), password_);
        out.insert(out.end(), data.bytes.begin(), data.bytes.end());
    }
    return writeDiskFile(path, out.data(), out.size());
}

// Two XOR passes, each with a table of p password bytes picked by the
// signed byte sum of the password; the second pass also shifts the pick by
// the password's second byte. XOR makes the same call undo itself.
void FileSystem::scramble(uint8_t* data, size_t size, const std::string& password)
{
    const size_t p = password.size();
    if (p == 0 || data == nullptr) return;
    auto signedByte = [&](size_t i) { return static_cast<int32_t>(static_cast<signed char>(password[i])); };
    int32_t sum = 0;
    for (size_t i = 0; i < p; ++i) sum += signedByte(i);
    std::vector<uint8_t> table(p);
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t shift = pass == 1 && p > 1 ? signedByte(1) : 0;
        for (size_t i = 0; i < p; ++i) {
            const uint32_t pick = static_cast<uint32_t>(signedByte(i) + sum + shift);
            table[i] = static_cast<uint8_t>(password[pick % p]);
        }
        for (size_t i = 0; i < size; ++i) data[i] ^= table[i % p];
    }
}

bool FileSystem::readDiskFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    const int64_t size = regularFileSize(fd.get());
    if (size < 0 || size > int64_t(UINT32_MAX)) return false;
    std::vector<uint8_t> buffer(static_cast<size_t>(size));
    if (!readAt(fd.get(), 0, buffer.data(), buffer.size())) return false;
    bytes = std::move(buffer);
    return true;
}

bool FileSystem::writeDiskFile(const std::string& path, const void* data, size_t size)
{
    // The program and its disk writer may write at the same time, through
    // different file systems: the temporary names count for the whole process.
    static std::atomic<unsigned> serial = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    Fd file(fd);
    const bool written = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    if (!file.close() || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}
