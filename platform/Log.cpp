/*
 * Sends each line to stderr when echo is on and the level reaches the threshold, and to the file,
 * if one is open, whatever the level. Error lines are also kept in memory until cleared. Current
 * gives the log last set, or a default one made on first use.
 */
#include "platform/Log.h"

namespace Engine {

namespace {
Log* g_current = nullptr;

Log& DefaultLog() {
    static Log log;
    return log;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}
} // namespace

Log::Log() = default;

Log::~Log() {
    if (_file != nullptr) {
        std::fclose(_file);
    }
    // Without this, Current would hand out a destroyed log; now it falls back to DefaultLog.
    if (g_current == this) {
        g_current = nullptr;
    }
}

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(_mutex);
    if (level == LogLevel::Error) {
        _errorLines.emplace_back(line);
    }
    if (_echo && level >= _threshold) {
        // A string_view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    }
    if (_file != nullptr) {
        std::fprintf(_file, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
        std::fflush(_file);
    }
}

void Log::SetEcho(bool echo, LogLevel threshold) {
    std::lock_guard lock(_mutex);
    _echo = echo;
    _threshold = threshold;
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(_mutex);
    if (_file != nullptr) {
        std::fclose(_file);
    }
    _file = std::fopen(path.c_str(), "a");
    return _file != nullptr;
}

std::vector<std::string> Log::ErrorLines() const {
    std::lock_guard lock(_mutex);
    return _errorLines;
}

void Log::ClearErrorLines() {
    std::lock_guard lock(_mutex);
    _errorLines.clear();
}

Log& Log::Current() {
    return g_current != nullptr ? *g_current : DefaultLog();
}

void Log::SetCurrent(Log* log) {
    g_current = log;
}

// _previous is taken before the body replaces the current log, so nested scopes must end in
// reverse order.
ScopedLog::ScopedLog(Log& log) : _previous(g_current) {
    Log::SetCurrent(&log);
}

ScopedLog::~ScopedLog() {
    Log::SetCurrent(_previous);
}

} // namespace Engine
