#include "support/GameTest.h"

#include "app/Singleton.h"
#include "app/SoundCues.h"
#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Animator.h"
#include "game/GameComponents.h"

#include <cmath>

namespace testing_support {

LogCapture::LogCapture()
{
    engine::Log::SetStderrEnabled(false);
    // The sink captures this object's address, so it has to be removed by its id before the stored
    // lines are destroyed.
    sinkId = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    engine::Log::RemoveSink(sinkId);
    engine::Log::SetStderrEnabled(true);
}

bool LogCapture::Contains(std::string_view text) const
{
    for (const auto& l : lines)
        if (l.text == text)
            return true;
    return false;
}

bool LogCapture::ContainsPart(std::string_view part) const
{
    for (const auto& l : lines)
        if (l.text.find(part) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const
{
    int n = 0;
    for (const auto& l : lines)
        n += l.level == level;
    return n;
}

GameTest::GameTest()
{
    app::SingletonRegistry::ResetAll();
    engine::Audio::Instance().Reset();   // no sound heard and no switch turned by the test before
    app::ResetCues();
    engine::InputFeed::Reset();   // no press or touch carries over from the test before
    engine::Animator::SetPoseOnDemand(false);   // posed every frame, as when frames are drawn
    engine::PlayerPrefs::OpenInMemory();
    engine::Assets::SetRoot(YOLK_ASSETS_DIR);
    engine::Random::Seed(12345);
    game::RegisterGameComponents();
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
}

GameTest::~GameTest()
{
    // Singletons may hold scene objects: reset them while the world still exists.
    app::SingletonRegistry::ResetAll();
    world.reset();
}

void GameTest::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        world->Step(FRAME);
}

void GameTest::StepSeconds(double seconds)
{
    // 1.45 s gives 87 frames: subtracting 1e-9 keeps a product rounded just above 87 from costing
    // an extra frame, while 0.51 s still rounds 30.6 up to 31.
    Step(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9)));
}

}  // namespace testing_support
