#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// A line may come from another thread (a save written off the frame): one line at a time, whole, counted
// exactly. Recursive, since a sink may itself log.
struct LogState {
    std::recursive_mutex lock;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::array<std::uint64_t, 3> counts{};
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> guard(s.lock);
    ++s.counts[static_cast<size_t>(level)];
    if (s.toStderr)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    // A sink may remove itself; walk a copy.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks)
        sink(level, text);
}

int Log::AddSink(Sink sink)
{
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> guard(s.lock);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(int id)
{
    const std::lock_guard<std::recursive_mutex> guard(State().lock);
    std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrEnabled(bool enabled)
{
    const std::lock_guard<std::recursive_mutex> guard(State().lock);
    State().toStderr = enabled;
}

std::uint64_t Log::Count(LogLevel level)
{
    const std::lock_guard<std::recursive_mutex> guard(State().lock);
    return State().counts[static_cast<size_t>(level)];
}

void Log::ResetCounts()
{
    const std::lock_guard<std::recursive_mutex> guard(State().lock);
    State().counts = {};
}

}  // namespace engine
