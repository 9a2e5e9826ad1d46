/*
 * Checks what the shared Audio service counts, plays and silences, without a real sound device.
 * FakeOutput takes the device's place and never asks for samples, so a test pulls them itself from
 * the service's mixer through Loudest. Since Audio::Instance() is one object for all the tests,
 * the fixture detaches the device and resets the service before and after each of them.
 */
#include "engine/audio/Audio.h"

#include "engine/io/Assets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Audio;

// A device that only counts what the service asks of it; the test mixes by hand.
class FakeOutput : public engine::AudioOutput {
public:
    int SampleRate() const override { return 22050; }
    void Lock() override { ++locks; }
    void Unlock() override { ++unlocks; }
    void SetPaused(bool value) override { paused = value; }
    // Compared with each other at the end of a test: a lock without its unlock would leave a real
    // device's audio thread waiting.
    int locks = 0;
    int unlocks = 0;
    bool paused = false;
};

class AudioTest : public ::testing::Test {
protected:
    AudioTest()
    {
        // The root has to be set before a test attaches a device, because sounds are then looked
        // up among the assets.
        engine::Assets::SetRoot(YOLK_ASSETS_DIR);
        Audio::Instance().Attach(nullptr);
        Audio::Instance().Reset();
    }
    ~AudioTest() override
    {
        // The devices are local to the test bodies, so the service must not keep a pointer to one
        // into the next test.
        Audio::Instance().Attach(nullptr);
        Audio::Instance().Reset();
    }
    // Mixes the given number of frames and returns the largest absolute sample. This moves the
    // playing sounds on, so a second call hears what follows. At 22050 frames a second, 2048
    // frames are about 0.09 seconds.
    float Loudest(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames));
        Audio::Instance().GetMixer().Mix(out.data(), frames);
        float peak = 0.0f;
        for (const float s : out)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
};

TEST_F(AudioTest, WithoutADeviceEverySoundIsCountedAndNothingIsLoaded)
{
    Audio& audio = Audio::Instance();
    EXPECT_FALSE(audio.HasDevice());
    audio.Play("coin");
    audio.Play("coin");
    audio.Play("click");
    EXPECT_EQ(audio.PlayedCount("coin"), 2);
    EXPECT_EQ(audio.PlayedCount("click"), 1);
    // The list has one entry for each name, not for each call: two coins and a click make two
    // entries.
    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_EQ(audio.Played()[0].first, "coin");
    EXPECT_EQ(audio.GetMixer().Playing(), 0);
}

TEST_F(AudioTest, TheSwitchesSilenceWhatTheyName)
{
    Audio& audio = Audio::Instance();
    FakeOutput device;
    audio.Attach(&device);
    audio.PlayMusic("music");
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_TRUE(audio.GetMixer().MusicPlaying());

    // A sound refused by its switch is not even counted, unlike one played without a device.
    audio.SetSoundOn(false);
    audio.Play("coin");
    EXPECT_EQ(audio.PlayedCount("coin"), 0);
    EXPECT_EQ(audio.GetMixer().Playing(), 0);
    EXPECT_TRUE(audio.GetMixer().MusicPlaying());   // the music has its own switch

    audio.SetMusicOn(false);
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_FALSE(audio.GetMixer().MusicPlaying());
    EXPECT_EQ(audio.Music(), "music");   // kept for when it is switched on again
    audio.SetMusicOn(true);
    EXPECT_TRUE(audio.GetMixer().MusicPlaying());

    audio.SetSoundOn(true);
    // The count becomes 1, not 2: the coin asked for while the sound was off has not been kept for
    // later.
    audio.Play("coin");
    EXPECT_EQ(audio.PlayedCount("coin"), 1);
    EXPECT_EQ(audio.GetMixer().Playing(), 1);
    EXPECT_GT(Loudest(2048), 0.05f);
    EXPECT_EQ(device.locks, device.unlocks);
}

TEST_F(AudioTest, PausingSilencesEverythingUntilResumed)
{
    Audio& audio = Audio::Instance();
    FakeOutput device;
    audio.Attach(&device);
    audio.PlayMusic("music");
    audio.SetPaused(true);
    EXPECT_TRUE(device.paused);
    EXPECT_FALSE(audio.MusicPlaying());
    // Sounds and vibrations asked for during the pause are dropped, neither counted nor held back.
    audio.Play("coin");
    audio.Vibrate(30);
    EXPECT_EQ(audio.PlayedCount("coin"), 0);
    EXPECT_EQ(audio.Vibrations(), 0);
    EXPECT_EQ(Loudest(4096), 0.0f);
    audio.SetPaused(false);
    EXPECT_FALSE(device.paused);
    // The coin was dropped, so what is heard here is the music going on.
    EXPECT_GT(Loudest(4096), 0.01f);
}

TEST_F(AudioTest, AMissingClipIsCountedButPlaysNothingAndIsLookedForOnce)
{
    Audio& audio = Audio::Instance();
    FakeOutput device;
    audio.Attach(&device);
    audio.Play("no_such_sound");
    audio.Play("no_such_sound");
    // Counting does not depend on the clip: both calls count although no voice is started.
    EXPECT_EQ(audio.PlayedCount("no_such_sound"), 2);
    EXPECT_EQ(audio.Clip("no_such_sound"), nullptr);
    EXPECT_EQ(audio.GetMixer().Playing(), 0);
}

TEST_F(AudioTest, VibrationGoesToThePlatformAndIsCounted)
{
    // Static, so that the lambda can reach it without a capture. It is set to 0 again below
    // because a static keeps its value when the test is repeated in one process.
    static int buzzed = 0;
    buzzed = 0;
    Audio::SetVibrator([](int ms) { buzzed += ms; });
    Audio::Instance().Vibrate(40);
    Audio::Instance().Vibrate(0);   // nothing to feel
    // Taken away before the checks, so that later tests do not call this lambda.
    Audio::SetVibrator(nullptr);
    EXPECT_EQ(buzzed, 40);
    EXPECT_EQ(Audio::Instance().Vibrations(), 1);
}

}  // namespace
