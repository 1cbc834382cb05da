/*
 * Files are written on a worker thread that shares one mutex and condition variable with the other
 * methods. write() queues bytes by path and starts the thread. run() writes the queued files one
 * by one with the lock released. finish() waits for an empty queue with nothing busy.
 */
#include "core/DiskWriter.h"

#include "core/FileSystem.h"

DiskWriter::~DiskWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DiskWriter::write(const std::string& path, std::vector<unsigned char> bytes)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_[path] = std::move(bytes);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

bool DiskWriter::finish()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queued_.empty() && !busy_; });
    const bool ok = !failed_;
    failed_ = false;
    return ok;
}

void DiskWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // The loop ends only once the queue is empty, so the destructor's join still writes every
        // file queued before it.
        if (queued_.empty()) return;
        auto next = queued_.extract(queued_.begin());
        busy_ = true;
        // Unlocking during the disk write lets write() queue meanwhile. busy_ keeps finish()
        // waiting for the file already taken off the queue.
        lock.unlock();
        const bool written = FileSystem::writeDiskFile(next.key(), next.mapped());
        lock.lock();
        busy_ = false;
        failed_ = failed_ || !written;
        changed_.notify_all();
    }
}
