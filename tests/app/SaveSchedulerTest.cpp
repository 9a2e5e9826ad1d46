/*
 * Checks when the game is saved and what reaches the disk. Requests and changes arrive directly or
 * as messages on the bus, and Step, called once a frame, decides: a request is saved at the next
 * chance but at most once a second, a mere change only when thirty seconds have passed since the
 * last save, while SaveNow waits for neither. The timing tests replace the save step with one that
 * notes the time. The others write real files, also off the frame, and a hook on the file calls
 * makes the disk hang or fail. Time is the sum of the frames given to Step, so minutes of play
 * need no real waiting.
 */
#include "app/LocalSave.h"
#include "app/SaveScheduler.h"
#include "app/Send.h"
#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using app::SaveScheduler;
using app::SendType;
using engine::PlayerPrefs;

constexpr float FRAME = 1.0f / 60.0f;
// One and a half frames is 25 ms. That allows a save to fall in the frame next to the planned one,
// with half a frame for rounding, and still catches a save that is two frames off.
constexpr double SLACK = 1.5 * FRAME;   // a save lands on the first frame its rule allows

// A scheduler driven frame by frame, with the game's save step replaced by one that notes the time.
class SaveSchedulerTest : public testing_support::GameTest {
protected:
    // Runs `seconds` of frames; before each frame's step, `input(t)` may request or mark (t: the frame's start).
    void Play(double seconds, const std::function<void(double)>& input = {})
    {
        // Rounded, not cut off: as a float, a sixtieth is slightly too large, so 5.0 / FRAME is
        // just under 300 and a plain conversion would lose a frame.
        const long frames = std::lround(seconds / FRAME);
        for (long i = 0; i < frames; ++i) {
            if (input)
                input(now);
            saves.Step(FRAME, FRAME);
            // Moves on only after the step, so the save step sees the start of its frame and adds
            // FRAME to note the end.
            now += FRAME;
        }
    }
    // Whether an event planned at `at` falls in the frame that starts at `t`.
    static bool InFrame(double at, double t) { return at >= t - 1e-9 && at < t + FRAME - 1e-9; }

    // Follows the scheduler's own clock as long as frames are stepped through Play; a direct call
    // of Step would set the two apart.
    double now = 0.0;
    std::vector<double> writes;   // the end of the frame of each save step
    // Declared last because its callback uses the two members above: they are built before it and
    // destroyed after it.
    SaveScheduler saves{[this] { writes.push_back(now + FRAME); }, SaveScheduler::Writing::OnTheFrame};
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // The sizes must match before the loop indexes both lists. A failure here leaves only this
    // helper, and the calling test runs on.
    ASSERT_EQ(actual.size(), expected.size()) << "saves at " << ::testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], SLACK) << "save " << i;
}

struct SoonCase {
    // Becomes the end of the test's name, so it must be unique within its suite and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<double> requests;   // game times of purchases, collections, ...
    double seconds;
    std::vector<double> saves;      // when they are saved
};

class SaveSoon : public SaveSchedulerTest, public ::testing::WithParamInterface<SoonCase> {};

TEST_P(SaveSoon, SavesShortlyAfterARequestAndAtMostOnceASecond)
{
    const SoonCase& c = GetParam();
    Play(c.seconds, [&](double t) {
        // Goes through all requests in each frame, so several planned for one time fall in the
        // same frame. Each planned time belongs to one frame only, since InFrame includes the
        // start of a frame and excludes its end.
        for (const double at : c.requests)
            if (InFrame(at, t))
                saves.RequestSoon();
    });
    ExpectTimes(writes, c.saves);
    // The gap is checked apart from the list of times, because two saves may each be within SLACK
    // of their time and still lie less than a second apart. The 1e-6 covers rounding in the summed
    // frame times.
    for (size_t i = 1; i < writes.size(); ++i)
        EXPECT_GE(writes[i] - writes[i - 1], 1.0 - 1e-6) << "two saves within a second";
    EXPECT_EQ(saves.Written().soon, static_cast<int>(c.saves.size()));
    EXPECT_EQ(saves.Written().periodic, 0);
}

std::vector<double> EveryFrame(double from, double to)
{
    std::vector<double> times;
    // The end is left out: from 2.0 to 6.0 gives 240 times, the last one a frame before 6.0.
    for (double t = from; t < to; t += FRAME)
        times.push_back(t);
    return times;
}

// The second counts from the last save or, before any, from the start, so a request at 0.2 waits
// until 1.0. With requests at 3.0 and 3.5 the first is saved in its frame and the second at 4.0.
// When requests come in every frame from 2.0 to 6.0, the last save falls after they have ended:
// those made since the save at 5.0 are still waiting and must not be lost.
INSTANTIATE_TEST_SUITE_P(
    Requests, SaveSoon,
    ::testing::Values(SoonCase{"OneRequestIsSavedInItsFrame", {5.0}, 10.0, {5.0 + FRAME}},
                      SoonCase{"ARequestInTheFirstSecondWaitsForIt", {0.2}, 5.0, {1.0}},
                      SoonCase{"RequestsOfOneFrameAreOneSave", {4.0, 4.0, 4.0, 4.0, 4.0}, 10.0, {4.0 + FRAME}},
                      SoonCase{"ASecondRequestWithinASecondWaitsForTheSecond", {3.0, 3.5}, 10.0, {3.0 + FRAME, 4.0 + FRAME}},
                      SoonCase{"RequestsEveryFrameAreSavedOnceASecond", EveryFrame(2.0, 6.0), 10.0,
                               {2.0 + FRAME, 3.0 + FRAME, 4.0 + FRAME, 5.0 + FRAME, 6.0 + FRAME}},
                      SoonCase{"NoRequestNoSave", {}, 25.0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

struct PeriodicCase {
    const char* name;
    // A change only makes the next periodic save worthwhile; a request, in the next list, asks for
    // a save of its own.
    std::vector<double> changes;   // game times of coin changes
    std::vector<double> requests;
    double seconds;
    std::vector<double> saves;
};

class SavePeriodically : public SaveSchedulerTest, public ::testing::WithParamInterface<PeriodicCase> {};

TEST_P(SavePeriodically, SavesEveryThirtySecondsOfPlayOnlyWhenSomethingChanged)
{
    const PeriodicCase& c = GetParam();
    Play(c.seconds, [&](double t) {
        // Changes and requests go in during the same frame, so a save made for a request also
        // covers the change marked just before it.
        for (const double at : c.changes)
            if (InFrame(at, t))
                saves.MarkChanged();
        for (const double at : c.requests)
            if (InFrame(at, t))
                saves.RequestSoon();
    });
    ExpectTimes(writes, c.saves);
}

// A change at 1.0 is saved at 30 and not again at 60, because a save clears the mark. One at 40 is
// saved in its own frame, as the thirty seconds were over long before. A request at 20 restarts
// the clock, which moves the periodic saves to about 50 and 80; the next would be at 110, after
// the end of the run.
INSTANTIATE_TEST_SUITE_P(
    Changes, SavePeriodically,
    ::testing::Values(PeriodicCase{"NothingChangedNothingSaved", {}, {}, 100.0, {}},
                      PeriodicCase{"OneChangeIsSavedOnceAtThirtySeconds", {1.0}, {}, 100.0, {30.0}},
                      PeriodicCase{"AFactoryThatEarnsIsSavedEveryThirtySeconds", EveryFrame(0.0, 100.0), {}, 100.0,
                                   {30.0, 60.0, 90.0}},
                      PeriodicCase{"AChangeAfterAQuietSpellIsSavedAtOnce", {40.0}, {}, 100.0, {40.0 + FRAME}},
                      PeriodicCase{"ASaveAfterAPurchaseRestartsTheThirtySeconds", EveryFrame(0.0, 100.0), {20.0}, 100.0,
                                   {20.0 + FRAME, 50.0 + FRAME, 80.0 + FRAME}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SaveSchedulerTest, StartUpIsNoChangeOfThePlayers)
{
    saves.RequestSoon();
    saves.MarkChanged();
    // Begin forgets what was requested or marked before it, so loading the game does not count as
    // play. Without that, the request would be saved after a second.
    saves.Begin();
    Play(100.0);
    EXPECT_TRUE(writes.empty());
}

TEST_F(SaveSchedulerTest, SavingNowCarriesWhatWaitsAndRestartsTheClock)
{
    Play(5.0);
    saves.RequestSoon();
    saves.SaveNow();
    // SaveNow runs outside a frame here, but the noted time still gets a FRAME added, hence the
    // same expected form as for a save in a step.
    ExpectTimes(writes, {5.0 + FRAME});
    // For 29 seconds nothing may be saved, though changes are marked in every frame: the request
    // went out with SaveNow, and the thirty seconds started again there. Two more seconds make 31
    // and let one periodic save through.
    Play(29.0, [&](double) { saves.MarkChanged(); });
    EXPECT_EQ(writes.size(), 1u) << "the request went with the focus-loss save; the periodic one comes 30 s later";
    Play(2.0, [&](double) { saves.MarkChanged(); });
    EXPECT_EQ(saves.Written().focusOrQuit, 1);
    EXPECT_EQ(saves.Written().soon, 0);
    EXPECT_EQ(saves.Written().periodic, 1);
}

TEST_F(SaveSchedulerTest, SavingNowDoesNotWaitForTheSecondRule)
{
    saves.RequestSoon();
    // The request is saved at 1.0, which is the first of the three saves. The two calls below come
    // half a second later and at once after each other, with nothing new to save, and each still
    // writes.
    Play(1.5);
    saves.SaveNow();
    saves.SaveNow();
    EXPECT_EQ(writes.size(), 3u) << "focus lost twice in a row saves twice";
}

struct MessageCase {
    SendType type;
    // What the message should lead to: a save at the next chance, one at the thirty-second mark,
    // or none.
    enum { Soon, Periodic, Never } saved;
};

class SaveOnMessage : public SaveSchedulerTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SaveOnMessage, TheBusSaysWhatToSave)
{
    saves.Listen();
    // Ten seconds put the message past the one-second rule and well before the thirty-second mark,
    // so the two kinds of save fall at clearly different times. The 40 seconds after it run past
    // that mark and would reveal a second save.
    Play(10.0);
    app::Send::SendMsg(GetParam().type);
    Play(40.0);
    switch (GetParam().saved) {
    case MessageCase::Soon: ExpectTimes(writes, {10.0 + FRAME}); break;
    case MessageCase::Periodic: ExpectTimes(writes, {30.0}); break;
    case MessageCase::Never: EXPECT_TRUE(writes.empty()); break;
    }
}

// FactoryCoinChange only marks a change: as a request, steady income would be saved every second
// instead of every thirty. SaveGame is among the messages that lead to no save.
INSTANTIATE_TEST_SUITE_P(
    Messages, SaveOnMessage,
    ::testing::Values(MessageCase{SendType::GoldChange, MessageCase::Soon},
                      MessageCase{SendType::MachineUnlock, MessageCase::Soon},
                      MessageCase{SendType::UpgradeDataChange, MessageCase::Soon},
                      MessageCase{SendType::OpenBoost, MessageCase::Soon},
                      MessageCase{SendType::OpenIncomeBoost, MessageCase::Soon},
                      MessageCase{SendType::FactoryChange, MessageCase::Soon},
                      MessageCase{SendType::FactoryCoinChange, MessageCase::Periodic},
                      MessageCase{SendType::CheckTutorial, MessageCase::Periodic},
                      MessageCase{SendType::CreateChicken, MessageCase::Never},
                      MessageCase{SendType::SaveGame, MessageCase::Never},
                      MessageCase{SendType::PointerDown, MessageCase::Never},
                      MessageCase{SendType::LineDataChange, MessageCase::Never}),
    [](const auto& p) { return std::string(app::ToString(p.param.type)); });

TEST_F(SaveSchedulerTest, ItsHandlersGoWhenItDoes)
{
    {
        // The inner block ends the scheduler's life before the second count. A handler left on the
        // bus would be called for an object that no longer exists.
        SaveScheduler other([] {}, SaveScheduler::Writing::OnTheFrame);
        other.Listen();
        EXPECT_EQ(app::Send::Instance().HandlerCount(SendType::GoldChange), 1u);
    }
    EXPECT_EQ(app::Send::Instance().HandlerCount(SendType::GoldChange), 0u);
}

// The save folder is real here: what reached the disk is read back from prefs.json.
class SaveSchedulerOnDisk : public testing_support::GameTest {
protected:
    SaveSchedulerOnDisk()
    {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "yolk-saves-XXXXXX").string();
        // mkdtemp replaces the six X in place and creates the folder, so it needs the string's
        // writable buffer, and the path is read from the string after the call. On failure it
        // returns null and the folder stays an empty path.
        folder = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
        PlayerPrefs::Open(folder);
    }
    ~SaveSchedulerOnDisk() override
    {
        // The hook goes first, since it may refer to an object of the test body that is already
        // gone. The store is then moved back to memory before its folder is deleted, so nothing
        // later is written there.
        engine::FileOps::SetFaultHook({});
        PlayerPrefs::OpenInMemory();
        std::filesystem::remove_all(folder);
    }
    std::string OnDisk() const
    {
        // A file that does not exist reads as an empty text, so the searches in the tests fail
        // normally instead of crashing.
        std::ifstream in(folder / "prefs.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Frames(SaveScheduler& s, double seconds, const std::function<void()>& everyFrame = {})
    {
        for (long i = 0; i < std::lround(seconds / FRAME); ++i) {
            if (everyFrame)
                everyFrame();
            s.Step(FRAME, FRAME);
        }
    }
    // Frames, with a pause between them, until `count` saves have been reported (or a generous while).
    void FramesUntilSaved(SaveScheduler& s, int count)
    {
        // The limit is 4000 rounds of at least 5 ms, some 20 seconds, so a save that never comes
        // fails the test instead of hanging it. Step goes on being called because the main thread
        // takes up the outcome of a background write.
        for (int i = 0; i < 4000 && PlayerPrefs::SaveCount() < count; ++i) {
            s.Step(FRAME, FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The game's save step: the factory coin reaches the store only here.
    std::function<void()> CoinStep()
    {
        // Captures the fixture, not a number, so the coin is read when the save step runs.
        return [this] { app::LocalSave::SetString("Factory_FACTORY_COIN_KEY1", std::to_string(coin)); };
    }

    std::filesystem::path folder;
    int coin = 0;
};

TEST_F(SaveSchedulerOnDisk, ThePeriodicSaveCarriesTheCoin)
{
    SaveScheduler saves(CoinStep(), SaveScheduler::Writing::OnTheFrame);
    saves.Listen();
    // 29.5 seconds are 1770 frames and bring the coin to 17700. The save comes in frame 1800, and
    // since the coin is raised before each step it carries 18000. The second run is one frame
    // longer than needed, and the 10 added in that last frame must not be in the file.
    Frames(saves, 29.5, [&] {
        coin += 10;
        app::Send::SendMsg(SendType::FactoryCoinChange, {1});
    });
    EXPECT_EQ(PlayerPrefs::SaveCount(), 0);
    const int coinAtTheSave = coin + 30 * 10;   // half a second of frames more, the save's frame included
    Frames(saves, 0.5 + FRAME, [&] {
        coin += 10;
        app::Send::SendMsg(SendType::FactoryCoinChange, {1});
    });
    ASSERT_EQ(PlayerPrefs::SaveCount(), 1);
    EXPECT_NE(OnDisk().find("\"Factory_FACTORY_COIN_KEY1\": \"" + std::to_string(coinAtTheSave) + "\""),
              std::string::npos)
        << OnDisk();
}

TEST_F(SaveSchedulerOnDisk, APurchaseIsOnDiskWithinASecond)
{
    SaveScheduler saves(CoinStep(), SaveScheduler::Writing::OnTheFrame);
    saves.Listen();
    // Three quiet seconds put the one-second rule behind, so the purchase has to be on disk after
    // a single further frame.
    Frames(saves, 3.0);
    app::LocalSave::SetBool("Factory_1_CollectArm_2", true);
    app::Send::SendMsg(SendType::MachineUnlock, {1});
    Frames(saves, FRAME);
    EXPECT_EQ(PlayerPrefs::SaveCount(), 1);
    EXPECT_NE(OnDisk().find("\"Factory_1_CollectArm_2\": 1"), std::string::npos) << OnDisk();
}

// Blocks the first flush of a file until released, wherever it runs: the write is then stuck on the disk.
struct StuckDisk {
    // Guards both flags. One condition variable serves both waits, so each wait names the flag it
    // needs and every change wakes all waiters.
    std::mutex lock;
    std::condition_variable changed;
    bool reached = false;
    bool released = false;

    void Install()
    {
        // The hook answers 0 to let a file call go ahead and an error number to make it fail. It
        // keeps a pointer to this object, which must therefore exist for as long as files may be
        // flushed.
        engine::FileOps::SetFaultHook([this](engine::FileOps::Call call, const std::filesystem::path&) {
            if (call != engine::FileOps::Call::SyncFile)
                return 0;
            std::unique_lock<std::mutex> guard(lock);
            // Only the first flush stops here. Later ones find the flag set and pass, so the saves
            // after the stuck one can finish.
            if (!reached) {
                reached = true;
                changed.notify_all();
                // Waiting gives up the lock; without that, Release could never take it to set the
                // flag.
                changed.wait(guard, [this] { return released; });
            }
            return 0;
        });
    }
    void WaitUntilReached()
    {
        std::unique_lock<std::mutex> guard(lock);
        // Returns once a write is really held, which fixes the order of the two threads without a
        // sleep. It needs a save on its way, or it waits for ever.
        changed.wait(guard, [this] { return reached; });
    }
    void Release()
    {
        // The flag is set under the lock, so the change cannot slip in between the writer's look
        // at the flag and its going to sleep.
        const std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }
};

TEST_F(SaveSchedulerOnDisk, OffTheFrameTheFramesGoOnWhileTheDiskIsStuck)
{
    StuckDisk disk;
    disk.Install();
    // Declared after the disk and so destroyed before it: a write that is still running then finds
    // the hook's object alive.
    SaveScheduler saves(CoinStep(), SaveScheduler::Writing::OffTheFrame);
    ASSERT_TRUE(saves.WritesOffTheFrame());
    Frames(saves, 2.0);
    coin = 250;
    saves.RequestSoon();
    Frames(saves, FRAME);
    disk.WaitUntilReached();
    // Were the write on the frame, the next frames would wait here for ever.
    Frames(saves, 3.0);
    EXPECT_EQ(PlayerPrefs::SaveCount(), 0) << "the stuck save has not reached the disk";
    // Has to come before SaveNow, which waits for the held write and would otherwise block the
    // only thread that can release it.
    disk.Release();
    coin = 300;
    saves.SaveNow();
    EXPECT_EQ(PlayerPrefs::SaveCount(), 2) << "the quit save waits for the one being written, then writes its own";
    EXPECT_NE(OnDisk().find("\"Factory_FACTORY_COIN_KEY1\": \"300\""), std::string::npos) << OnDisk();
}

TEST_F(SaveSchedulerOnDisk, OffTheFrameANewerSaveTakesThePlaceOfOneThatWaits)
{
    StuckDisk disk;
    disk.Install();
    SaveScheduler saves(CoinStep(), SaveScheduler::Writing::OffTheFrame);
    Frames(saves, 2.0);
    coin = 1;
    saves.RequestSoon();
    Frames(saves, FRAME);
    disk.WaitUntilReached();
    // Each round asks for a save and runs 61 frames, enough to pass the one-second rule. All three
    // save steps run while the first write is held, but only one save can wait: 3 takes the place
    // of 2, and 4 that of 3. The loop leaves the coin at 5, so a 4 on disk shows that the value
    // was taken at the save step, not at the write.
    for (coin = 2; coin <= 4; ++coin) {
        saves.RequestSoon();
        Frames(saves, 1.0 + FRAME);
    }
    // Counts save steps, not files: four were taken, while only the first and the last become
    // writes.
    EXPECT_EQ(saves.Written().soon, 4);
    disk.Release();
    FramesUntilSaved(saves, 2);
    EXPECT_EQ(PlayerPrefs::SaveCount(), 2);
    EXPECT_NE(OnDisk().find("\"Factory_FACTORY_COIN_KEY1\": \"4\""), std::string::npos)
        << "the second write is the newest of the three saves that waited: " << OnDisk();
}

TEST_F(SaveSchedulerOnDisk, OffTheFrameAFailedWriteIsLoggedOnTheMainThreadAndTheNextOneSaves)
{
    // Each write fails as on a full disk, while other file calls go through. Nothing blocks here,
    // so the background write ends on its own.
    engine::FileOps::SetFaultHook([](engine::FileOps::Call call, const std::filesystem::path&) {
        return call == engine::FileOps::Call::Write ? ENOSPC : 0;
    });
    SaveScheduler saves(CoinStep(), SaveScheduler::Writing::OffTheFrame);
    Frames(saves, 2.0);
    saves.RequestSoon();
    Frames(saves, FRAME);
    saves.SaveNow();   // waits for the background write: its outcome is reported, then this one fails too
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.ContainsPart("PlayerPrefs could not save in the folder")) << "the failed write is reported";
    engine::FileOps::SetFaultHook({});
    saves.RequestSoon();
    // 61 frames get the request past the one-second rule and start a background write; SaveNow
    // then waits for it and adds its own. That makes the 2 below, so the failed writes are not
    // counted as saves.
    Frames(saves, 1.0 + FRAME);
    saves.SaveNow();
    EXPECT_EQ(PlayerPrefs::SaveCount(), 2);
}

}  // namespace
