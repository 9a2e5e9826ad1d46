#pragma once

namespace engine {

// The clocks of the current world, as game code reads them. All in seconds.
struct TimeState {
    float deltaTime = 0.0f;            // this frame, scaled by timeScale
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;                 // scaled game time since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    long frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long frameCount();
};

}  // namespace engine
