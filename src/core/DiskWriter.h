#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes files on a thread of its own, each in one step as
// FileSystem::writeDiskFile does (every byte on disk before the file is
// replaced), so the frame loop never waits for the disk. Of several contents
// queued for one path only the latest is written. The thread starts with the
// first write.
class DiskWriter {
public:
    DiskWriter() = default;
    // Writes everything still queued, then stops the thread.
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    // Queues `bytes` for `path`, replacing what still waits for that path.
    void write(const std::string& path, std::vector<unsigned char> bytes);
    // Waits until every queued file is written; false when a write failed
    // since the last call (the old file, if any, is then left as it was).
    bool finish();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::vector<unsigned char>> queued_;
    // A file being written now (taken off the queue, not yet on disk).
    bool busy_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
