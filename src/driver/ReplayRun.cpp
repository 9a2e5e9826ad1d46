/*
 * Sets up the playback of a recorded game and judges how it ended. A ReplayFolder is made from the
 * recording's start, the game boots with the command line PrepareReplay builds for that folder,
 * and its final state goes to CheckReplay. The folder object must outlive the game, because
 * destroying it deletes the save being played on. PrepareReplay also writes process-wide platform
 * values, so it has to run before the boot.
 */
#include "driver/ReplayRun.h"

#include "driver/Recorder.h"
#include "engine/core/Platform.h"
#include "engine/core/SystemLanguage.h"
#include "engine/io/FileOps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace driver {

namespace {

std::string Shown(const nlohmann::json& state, const std::string& pointer)
{
    const nlohmann::json::json_pointer at(pointer);
    // at() throws on a missing member, and a differing member may exist on one side only.
    if (!state.contains(at))
        return "(none)";
    std::string text = state.at(at).dump();
    constexpr size_t MOST = 160;
    if (text.size() > MOST)
        text = text.substr(0, MOST) + "...";
    return text;
}

}  // namespace

ReplayFolder::~ReplayFolder()
{
    // Released by hand: members are destroyed only after this body, when the folder the lock was
    // taken on would already be gone.
    lock.Release();
    if (!path.empty()) {
        // The error code keeps remove_all from throwing, since an exception leaving a destructor
        // ends the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
}

bool ReplayFolder::Make(const ReplayStart& start, std::string& error)
{
    // mkdtemp replaces the six X's in place, so afterwards the string holds the real folder's
    // name.
    std::string name = (std::filesystem::temp_directory_path() / "yolkworks-replay-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
        error = "cannot make a temporary folder for the replay's save";
        return false;
    }
    // Set only once the folder exists, as the destructor deletes whatever this names; from here on
    // a failed step still gets cleaned up.
    path = name;
    if (start.save && !engine::FileOps::WriteWhole(path / "prefs.json", *start.save)) {
        error = "cannot write the replay's save: " + engine::FileOps::LastError();
        return false;
    }
    // Held here, the lock makes the game's own store read-only, as the second copy that was recorded.
    if (start.readOnly && lock.Take(path, error) != engine::FolderLock::Outcome::Taken) {
        error = "cannot lock the replay's save folder: " + error;
        return false;
    }
    return true;
}

app::CommandLine PrepareReplay(const ReplayStart& start, const app::CommandLine& given,
                               const std::filesystem::path& folder)
{
    engine::Platform().screenWidth = start.screenWidth;
    engine::Platform().screenHeight = start.screenHeight;
    engine::Platform().safeArea = start.safeArea;
    engine::Platform().pixelRatio = start.pixelRatio;
    engine::OverrideDeviceLanguage(static_cast<engine::SystemLanguage>(start.language));
    // The recording's values win over the given ones; options not touched below stay as given.
    app::CommandLine options = given;
    options.seed = start.seed;
    options.adsMode = start.adsMode;
    options.saveDir = folder;
    options.scriptPath.reset();
    options.recordPath.reset();
    options.seconds.reset();
    return options;
}

int CheckReplay(const ReplayFile& replay, const nlohmann::json& finalState)
{
    const std::string here = BuildId();
    // Another build is only reported; the digest alone decides the result.
    if (replay.start.build != here)
        std::printf("replay: recorded by %s, played by %s\n", replay.start.build.c_str(), here.c_str());
    if (!replay.digest) {
        std::printf("replay: played to its last line; the recording has no end (it was cut short), so there is "
                    "no final state to check\n");
        return 0;
    }
    const nlohmann::json comparable = ComparableState(finalState);
    const std::string digest = StateDigest(comparable);
    if (digest == *replay.digest) {
        std::printf("replay: the final state matches the recording (digest %s)\n", digest.c_str());
        return 0;
    }
    // Compared as read back from text, as the recorded state was.
    const nlohmann::json replayed = nlohmann::json::parse(comparable.dump());
    // A digest without a state compares against an empty object, so the replayed members count as
    // differences.
    const nlohmann::json recorded = replay.state.value_or(nlohmann::json::object());
    constexpr size_t LISTED = 12;
    // One more than is printed: with 13 found, 12 are listed and ", ..." follows.
    const std::vector<std::string> members = Differences(recorded, replayed, LISTED + 1);
    std::printf("replay: the final state differs from the recording (digest %s, recorded %s)\n", digest.c_str(),
                replay.digest->c_str());
    if (!members.empty()) {
        const std::string& first = members.front();
        std::printf("replay: first difference at %s: recorded %s, replayed %s\n", first.c_str(),
                    Shown(recorded, first).c_str(), Shown(replayed, first).c_str());
        std::string all;
        for (size_t i = 0; i < std::min(members.size(), LISTED); ++i)
            all += (i ? ", " : "") + members[i];
        std::printf("replay: differing members: %s%s\n", all.c_str(), members.size() > LISTED ? ", ..." : "");
    } else {
        std::printf("replay: the recorded state equals the replayed one but not its digest: the file was edited\n");
    }
    // This explains the difference but does not excuse it: the exit code is still 3.
    if (replay.start.MidSession())
        std::printf("replay: the recording starts mid-session (frame %ld), from a snapshot of the save: the world "
                    "of that moment is not in the file, so a difference is expected\n",
                    replay.start.frame);
    return REPLAY_DIFFERS;
}

}  // namespace driver
