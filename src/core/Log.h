#pragma once
#include <string>

// The plain text log ("game.log"). Every line is written by opening the file,
// appending and closing it again, so the file is complete even if the
// program stops abruptly. Without a writable file nothing is logged.
class Log {
public:
    // Remembers the path and empties the file; the prefix becomes empty. False if it cannot be created.
    bool open(const std::string& path);
    // Appends the prefix, the printf-formatted message and a line feed.
    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Sets the text written before every line.
    void setPrefix(const std::string& prefix) { prefix_ = prefix; }
    // Writes the closing line "Closing Log".
    void close();

private:
    std::string path_;
    std::string prefix_;
};
