/*
 * Checks the managers for language, grade, settings and battle, and the sound cues they influence.
 * The managers are singletons that read their values from the local store in Init, so tests write
 * the store first, call Init, and then look at the manager, the store and the broadcasts.
 * SingletonRegistry::ResetAll stands in for a restart: it drops the managers while the stored
 * values remain. Audio and cue state are reset by separate calls.
 */
#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/Singleton.h"
#include "app/SoundCues.h"
#include "engine/audio/Audio.h"
#include "extras/BattleMgr.h"
#include "extras/GradeMgr.h"
#include "extras/LanguageMgr.h"
#include "extras/SettingsMgr.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>

namespace {

using engine::SystemLanguage;

// Listens to broadcasts for the tests. `count` rises once per call, while `values` strings
// together the payloads of all calls. A payload item that is not an int makes any_cast throw,
// which fails the test. It is registered by address, so it must be alive whenever a message is
// sent.
struct Counter {
    int count = 0;
    std::vector<int> values;
    void On(app::Payload p)
    {
        ++count;
        for (const auto& v : p)
            values.push_back(std::any_cast<int>(v));
    }
};

class StarterFeaturesTest : public testing_support::GameTest {};

// The region matters only where the table tells variants apart: zh_TW is traditional Chinese,
// zh_CN plain Chinese. Encoding suffixes and both separators, "_" and "-", are accepted, and an
// unmatched text gives Unknown.
TEST(SystemLanguage, LocaleTextsNameTheirLanguages)
{
    struct Case { const char* locale; SystemLanguage language; };
    for (const Case c : {Case{"de_DE.UTF-8", SystemLanguage::German}, Case{"zh_CN.UTF-8", SystemLanguage::Chinese},
                         Case{"zh_TW", SystemLanguage::ChineseTraditional}, Case{"pt-BR", SystemLanguage::Portuguese},
                         Case{"C", SystemLanguage::Unknown}, Case{"xx_YY", SystemLanguage::Unknown}})
        EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
}

// A stored language wins over the device's, and a device language outside the table becomes
// English. The manager also narrows plain Chinese to ChineseSimplified.
TEST_F(StarterFeaturesTest, LanguageComesFromTheStoreElseTheDeviceAndIsStoredAndAnnounced)
{
    struct Case { const char* lang; std::optional<SystemLanguage> stored; SystemLanguage expected; };
    const Case cases[] = {
        {"fr_FR.UTF-8", std::nullopt, SystemLanguage::French},
        {"zh_CN.UTF-8", std::nullopt, SystemLanguage::ChineseSimplified},
        {"pl_PL.UTF-8", std::nullopt, SystemLanguage::English},   // outside the table
        {"fr_FR.UTF-8", SystemLanguage::Japanese, SystemLanguage::Japanese},
    };
    for (const Case& c : cases) {
        // Both resets are needed in each round: Init stores its result, so without them the second
        // case would read back the French of the first instead of looking at the device.
        app::SingletonRegistry::ResetAll();
        engine::PlayerPrefs::DeleteAll();
        Counter changes;
        app::Send::RegisterMsg(app::SendType::LangChange, app::BroadcastCallBack::Bind<&Counter::On>(&changes));
        ::setenv("LANGUAGE", c.lang, 1);
        if (c.stored)
            app::LocalSave::SetInt("CurLanguage", static_cast<int>(*c.stored));
        extras::LanguageMgr::Instance().Init();
        EXPECT_EQ(extras::LanguageMgr::Instance().CurLanguage(), c.expected) << c.lang;
        // The fallback of -1 is no expected language, so a key that was never written fails here.
        EXPECT_EQ(app::LocalSave::GetInt("CurLanguage", -1), static_cast<int>(c.expected));
        // Init announces the language exactly once, also when it came from the store, and with an
        // empty payload: listeners have to ask the manager for the new value.
        EXPECT_EQ(changes.count, 1);
        EXPECT_TRUE(changes.values.empty());
    }
    ::unsetenv("LANGUAGE");
    EXPECT_EQ(extras::LanguageMgr::Instance().Languages().size(), 15u);
}

// An empty store gives grade 1 and a bar of 1 * 100 + 100 = 200; a stored 4 gives 500.
TEST_F(StarterFeaturesTest, GradeReadsItsKeyAndSizesTheExperienceBar)
{
    extras::GradeMgr::Instance().Init();
    EXPECT_EQ(extras::GradeMgr::Instance().Grade(), 1);
    EXPECT_EQ(extras::GradeMgr::Instance().MaxExp(), 200);

    // Drops the manager made above, so that the next Instance is a new one and its Init reads the
    // stored 4.
    app::SingletonRegistry::ResetAll();
    app::LocalSave::SetInt("Grade", 4);
    Counter changes;
    app::Send::RegisterMsg(app::SendType::GradeChange, app::BroadcastCallBack::Bind<&Counter::On>(&changes));
    auto& grade = extras::GradeMgr::Instance();
    grade.Init();
    EXPECT_EQ(grade.MaxExp(), 500);
    grade.SetGrade(6);
    // The message carries the step, 6 - 4 = 2, and then the new grade. The listener was registered
    // before Init, so this also shows that loading a grade sends no values.
    EXPECT_EQ(changes.values, (std::vector<int>{2, 6}));
    EXPECT_EQ(app::LocalSave::GetInt("Grade", 0), 6);
}

// A saved grade feeds the experience bar (grade x 100 + 100): one outside 1 to MAX_GRADE reads as the nearer bound.
struct SavedGrade {
    int saved;
    int read;
};

class GradeFromTheSave : public StarterFeaturesTest, public ::testing::WithParamInterface<SavedGrade> {};

// The clamp has to come before the bar is computed: a saved INT_MAX times 100 would overflow an
// int.
TEST_P(GradeFromTheSave, IsClampedWithAWarningAndTheBarFitsAnInt)
{
    app::LocalSave::SetInt("Grade", GetParam().saved);
    auto& grade = extras::GradeMgr::Instance();
    grade.Init();
    EXPECT_EQ(grade.Grade(), GetParam().read);
    EXPECT_EQ(grade.MaxExp(), GetParam().read * 100 + 100);
    EXPECT_GT(grade.MaxExp(), 0);
    // A saved value equal to the one read was within bounds and must stay silent; otherwise
    // exactly one warning is due, naming both values.
    const bool clamped = GetParam().saved != GetParam().read;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), clamped ? 1 : 0);
    if (clamped) {
        EXPECT_TRUE(log.Contains("Grade: saved grade " + std::to_string(GetParam().saved) + " is outside 1 to " +
                                 std::to_string(extras::GradeMgr::MAX_GRADE) + ", reading it as " +
                                 std::to_string(GetParam().read)));
    }
}

// Both bounds and their nearest neighbours outside are covered: 1 and MAX_GRADE pass unchanged, 0
// and MAX_GRADE + 1 are moved by one. INT_MIN is listed beside -INT_MAX because it has no positive
// counterpart in an int.
INSTANTIATE_TEST_SUITE_P(Values, GradeFromTheSave,
                         ::testing::Values(SavedGrade{1, 1}, SavedGrade{37, 37},
                                           SavedGrade{extras::GradeMgr::MAX_GRADE, extras::GradeMgr::MAX_GRADE},
                                           SavedGrade{extras::GradeMgr::MAX_GRADE + 1, extras::GradeMgr::MAX_GRADE},
                                           SavedGrade{INT_MAX, extras::GradeMgr::MAX_GRADE},
                                           SavedGrade{0, 1}, SavedGrade{-5, 1}, SavedGrade{-INT_MAX, 1},
                                           SavedGrade{INT_MIN, 1}));

// Music is on with nothing stored. Switching vibration off writes an explicit 0, which the
// fallback of -1 tells apart from a missing key.
TEST_F(StarterFeaturesTest, SettingsDefaultToOnAndBattleOnlyChangesItsState)
{
    EXPECT_TRUE(extras::SettingsMgr::Instance().OpenMusic());
    extras::SettingsMgr::Instance().SetOpenVirate(false);
    EXPECT_EQ(app::LocalSave::GetInt("OpenVirate", -1), 0);
    extras::BattleMgr::Instance().StartBattle();
    EXPECT_EQ(extras::BattleMgr::Instance().State(), 1);
}

// Each switch is stored at once and applied at once; a later start reads it back and applies it again.
TEST_F(StarterFeaturesTest, TheSoundSwitchesApplyAtOnceAndSurviveARestart)
{
    auto& settings = extras::SettingsMgr::Instance();
    auto& audio = engine::Audio::Instance();
    settings.Init();
    EXPECT_TRUE(audio.SoundOn());
    EXPECT_TRUE(audio.MusicPlaying());
    settings.SetOpenSound(false);
    settings.SetOpenMusic(false);
    settings.SetOpenVirate(false);
    EXPECT_FALSE(audio.SoundOn());
    EXPECT_FALSE(audio.MusicPlaying());
    // With sound and vibration off, the cue must leave no trace in either counter.
    app::PlayCue(app::Cue::Coin);
    EXPECT_EQ(audio.PlayedCount("coin"), 0);
    EXPECT_EQ(audio.Vibrations(), 0);
    EXPECT_EQ(app::LocalSave::GetInt("OpenSound", -1), 0);
    EXPECT_EQ(app::LocalSave::GetInt("OpenMusic", -1), 0);

    // A restart: the store keeps its values, everything else starts afresh.
    app::SingletonRegistry::ResetAll();
    // The audio object and the cues' gaps are cleared by hand, so the switches found off below can
    // only come from the store through Init.
    audio.Reset();
    app::ResetCues();
    extras::SettingsMgr::Instance().Init();
    EXPECT_FALSE(audio.SoundOn());
    EXPECT_FALSE(audio.MusicOn());
    app::PlayCue(app::Cue::Coin);
    EXPECT_EQ(audio.Vibrations(), 0);

    extras::SettingsMgr::Instance().SetOpenSound(true);
    extras::SettingsMgr::Instance().SetOpenVirate(true);
    StepSeconds(1.0);   // past the cue's gap
    app::PlayCue(app::Cue::Coin);
    // Only this last request is counted; the silent ones made while the switches were off are not
    // played later.
    EXPECT_EQ(audio.PlayedCount("coin"), 1);
    EXPECT_EQ(audio.Vibrations(), 1);
}

// A cue asked for again within its gap is dropped, sound and buzz alike; the gap runs on the world's clock.
TEST_F(StarterFeaturesTest, ACueWithinItsGapIsDropped)
{
    auto& audio = engine::Audio::Instance();
    const app::CueInfo& coin = app::InfoOf(app::Cue::Coin);
    app::PlayCue(app::Cue::Coin);
    // No step runs between the two requests, so the clock has not moved and the second falls
    // inside the gap.
    app::PlayCue(app::Cue::Coin);
    EXPECT_EQ(audio.PlayedCount("coin"), 1);
    // The gap is taken from the cue's own data, so the test keeps working when it is retuned; the
    // extra 0.05 s puts the next request clearly past it.
    StepSeconds(coin.minInterval + 0.05);
    app::PlayCue(app::Cue::Coin);
    EXPECT_EQ(audio.PlayedCount("coin"), 2);
    EXPECT_EQ(audio.Vibrations(), 2);
}

// The gain is flat at 1 up to 10, falls between 10 and 16, and stays at one third beyond. At 13
// only the direction is checked, which leaves the shape of the curve free.
TEST(SoundCues, AmbientSoundsGrowQuieterAsTheCameraZoomsOut)
{
    EXPECT_FLOAT_EQ(app::AmbientGain(4.0f), 1.0f);
    EXPECT_FLOAT_EQ(app::AmbientGain(10.0f), 1.0f);
    EXPECT_LT(app::AmbientGain(13.0f), 1.0f);
    EXPECT_GT(app::AmbientGain(13.0f), app::AmbientGain(16.0f));
    EXPECT_FLOAT_EQ(app::AmbientGain(16.0f), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(app::AmbientGain(40.0f), 1.0f / 3.0f);
    // Every cue names a clip the generator makes, in the order of the enumeration.
    for (size_t i = 0; i < app::CUES.size(); ++i)
        EXPECT_EQ(static_cast<size_t>(app::CUES[i].cue), i);
}

}  // namespace
