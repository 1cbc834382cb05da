#include "core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace {
struct LogState {
    std::string path;
    std::string prefix;
};

LogState& state()
{
    static LogState s;
    return s;
}
}  // namespace

bool Log::open(const std::string& path)
{
    state().path = path;
    state().prefix.clear();
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    return std::fclose(file) == 0;
}

void Log::write(const char* format, ...)
{
    if (state().path.empty()) return;
    FILE* file = std::fopen(state().path.c_str(), "a");
    if (!file) return;
    std::fputs(state().prefix.c_str(), file);
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

void Log::setPrefix(const std::string& prefix) { state().prefix = prefix; }

void Log::close() { write("Closing Log"); }
