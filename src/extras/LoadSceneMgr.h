#pragma once

#include "app/Singleton.h"
#include "engine/motion/Routine.h"

#include <string>

namespace extras {

// The starter scene loader. LoadScene runs a timed routine on CoDelegator: it announces LoadingProgress 0,
// waits one frame so a loading window can show, replaces the scene by the template "Scenes/" + name
// (LocalAssetMgr.Load_Scene, which logs a missing one) and announces LoadingProgress 1. The factory game
// never changes scene; the manager is made on first use and has no start-up step.
class LoadSceneMgr : public app::Singleton<LoadSceneMgr> {
public:
    static constexpr const char* ROUTINE_NAME = "LoadScene";

    void Init() {}
    void Clear() {}
    // A load asked for while another is under way replaces it: the earlier one stops before its scene loads.
    void LoadScene(std::string name);

private:
    // Static: it reads nothing of the manager, so a manager reset while a load is under way leaves it sound.
    static engine::Routine LoadRoutine(std::string name);
};

}  // namespace extras
