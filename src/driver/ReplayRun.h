#pragma once

#include "app/CommandLine.h"
#include "driver/Replay.h"
#include "engine/io/FolderLock.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace driver {

// The save folder a replay plays in: a fresh temporary folder holding the embedded save (never the player's
// folder), locked before the game opens it when the recorded copy could not save. Removed when destroyed.
class ReplayFolder {
public:
    ReplayFolder() = default;
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    // False, with `error` in words, when the folder cannot be made or the save not written.
    bool Make(const ReplayStart& start, std::string& error);
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    engine::FolderLock lock;
};

// Sets what the game reads of its platform before it boots as the recorded one did (the screen's size and
// the device's language), and returns the command line that boots the recorded game from `folder`: the
// replay's seed and ad mode with the given assets folder and outputs.
app::CommandLine PrepareReplay(const ReplayStart& start, const app::CommandLine& given,
                               const std::filesystem::path& folder);

// Compares the final state of a replay with the recorded one and says how it went on standard output:
// 0 when the digests match (or the recording has no end to check), 3 with the first differing member when not.
int CheckReplay(const ReplayFile& replay, const nlohmann::json& finalState);

// The exit code of a replay whose final state differs from the recording's.
constexpr int REPLAY_DIFFERS = 3;

}  // namespace driver
