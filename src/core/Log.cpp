/*
 * Writes each line by reopening the file in append mode, so open() only truncates the file and
 * remembers its path.
 */
#include "core/Log.h"

#include <cstdarg>
#include <cstdio>

bool Log::open(const std::string& path)
{
    path_ = path;
    prefix_.clear();
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    return std::fclose(file) == 0;
}

void Log::write(const char* format, ...)
{
    // Nothing is written until open() has set a path.
    if (path_.empty()) return;
    FILE* file = std::fopen(path_.c_str(), "a");
    if (!file) return;
    std::fputs(prefix_.c_str(), file);
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

// Only writes a final line; there is no handle to close.
void Log::close() { write("Closing Log"); }
