/*
 * Checks the mixer's output sample by sample, with clips of a few values and no device. The
 * volumes and most of the samples are fractions that a float holds exactly, such as 16384 / 32768
 * = 0.5, so whole buffers can be compared for equality. Every call to Mix moves the same mixer on,
 * which lets a test follow a sound over several calls.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AudioClip;
using engine::Mixer;

AudioClip Clip(int rate, std::vector<std::int16_t> samples) { return {rate, std::move(samples)}; }

std::vector<float> Mix(Mixer& mixer, int frames)
{
    std::vector<float> out(static_cast<size_t>(frames), 7.0f);   // every sample is written, not added to
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(MixerTest, AClipAtTheOutputRatePlaysSampleForSampleThenEnds)
{
    Mixer mixer(8000);
    const AudioClip clip = Clip(8000, {16384, -16384, 8192});
    mixer.Play(clip, 1.0f);
    EXPECT_EQ(mixer.Playing(), 1);
    EXPECT_EQ(Mix(mixer, 5), (std::vector<float>{0.5f, -0.5f, 0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.Playing(), 0);
}

TEST(MixerTest, ResamplesByInterpolatingBetweenSamples)
{
    // The output rate is twice the clip's, so each frame moves half a sample: positions 0, 0.5, 1,
    // 1.5 and 2. At 1.5 the value is halfway between 0.5 and the silence after the end, which
    // gives 0.25.
    Mixer mixer(16000);
    const AudioClip clip = Clip(8000, {0, 16384});
    mixer.Play(clip, 1.0f);
    // Two output samples for each of the clip's; after the last one the sound falls back to silence.
    EXPECT_EQ(Mix(mixer, 5), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.25f, 0.0f}));
}

TEST(MixerTest, VolumesAddAndTheSumIsClippedNotWrapped)
{
    Mixer mixer(8000);
    // One sample is 0.75 at full volume and 0.375 at half. Together they make 1.125, which is held
    // at 1.
    const AudioClip loud = Clip(8000, {24576, 24576});
    mixer.Play(loud, 1.0f);
    mixer.Play(loud, 0.5f);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{1.0f, 1.0f}));
    // The first two voices ended with the two frames mixed above, so only these two are heard:
    // 0.375 + 0.375 = 0.75.
    mixer.Play(loud, 0.5f);
    mixer.Play(loud, 0.5f);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.75f}));
}

TEST(MixerTest, ANewSoundTakesTheVoiceThatHasPlayedLongestWhenAllAreBusy)
{
    Mixer mixer(8000);
    // Only this clip is audible, so the output tells whether its voice is still playing. With 100
    // samples no clip ends by itself during the test.
    const AudioClip oldest = Clip(8000, std::vector<std::int16_t>(100, 3276));
    const AudioClip other = Clip(8000, std::vector<std::int16_t>(100, 0));
    mixer.Play(oldest, 1.0f);
    for (int i = 1; i < Mixer::VOICES; ++i)
        mixer.Play(other, 1.0f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 3276.0f / 32768.0f);
    mixer.Play(other, 1.0f);   // steals the oldest voice
    EXPECT_EQ(mixer.Playing(), Mixer::VOICES);
    EXPECT_EQ(Mix(mixer, 1)[0], 0.0f);
}

TEST(MixerTest, MusicLoopsUntilStoppedAndMutingKeepsItsPlace)
{
    Mixer mixer(8000);
    const AudioClip music = Clip(8000, {8192, 16384});
    mixer.Loop(music, 1.0f);
    // Five frames of a two-sample loop stop after its first sample, so 0.5 is next. The muted
    // frame uses that up, and 0.25 follows.
    EXPECT_EQ(Mix(mixer, 5), (std::vector<float>{0.25f, 0.5f, 0.25f, 0.5f, 0.25f}));
    mixer.muted = true;
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.0f}));
    mixer.muted = false;
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.25f}));   // it went on unheard
    mixer.StopMusic();
    EXPECT_FALSE(mixer.MusicPlaying());
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

}  // namespace
