#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: every line goes to standard error (unless muted) and to an optional file; error lines
// are also kept so tests and the host can read them. One log is current for the process at a time (the
// host's or the test world's); code without a scene (decimal arithmetic) writes to the current one.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Writing.
    void Write(LogLevel level, std::string_view line);
    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
    template <typename... Args> void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Info(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Error(fmt::format(f, std::forward<Args>(args)...));
    }

    // Where lines go: echo to stderr (default on, levels at or above the threshold), and a file.
    void SetEcho(bool echo, LogLevel threshold = LogLevel::Info);
    bool OpenFile(const std::string& path);

    // Reading back the error lines (tests, the host's exit summary).
    std::vector<std::string> ErrorLines() const;
    void ClearErrorLines();

    // The process-wide current log; never null (a default log exists from the start).
    static Log& Current();
    static void SetCurrent(Log* log);

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _errorLines;
    bool _echo = true;
    LogLevel _threshold = LogLevel::Info;
    std::FILE* _file = nullptr;
};

// Makes a log current for the lifetime of the scope and restores the previous one after it.
class ScopedLog {
public:
    explicit ScopedLog(Log& log);
    ~ScopedLog();
    ScopedLog(const ScopedLog&) = delete;
    ScopedLog& operator=(const ScopedLog&) = delete;

private:
    Log* _previous;
};

} // namespace Engine
