#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// Captures every log line while it lives; stderr stays quiet so test output reads clean.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;               // any line equal to `text`
    bool ContainsPart(std::string_view part) const;           // any line containing `part`
    int Count(engine::LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
    int sinkId;
};

// A fresh world, fresh singletons, an in-memory preference store, a captured log, the source tree's assets
// and a seeded random for every test. Step() advances one fixed frame of 1/60 s.
class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    void Step(int frames = 1);
    void StepSeconds(double seconds);   // whole frames of 1/60 s until at least `seconds` have passed

    static constexpr float FRAME = 1.0f / 60.0f;
    std::unique_ptr<engine::World> world;
    LogCapture log;
};

}  // namespace testing_support
