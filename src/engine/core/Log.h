#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Every line goes to standard error (unless muted) and to every extra sink.
// Tests add a sink to capture lines; the headless driver counts warnings and errors.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static int AddSink(Sink sink);          // returns an id for RemoveSink
    static void RemoveSink(int id);
    static void SetStderrEnabled(bool enabled);
    static std::uint64_t Count(LogLevel level);
    static void ResetCounts();
};

inline void LogInfo(std::string_view text) { Log::Write(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log::Write(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log::Write(LogLevel::Error, text); }

}  // namespace engine
