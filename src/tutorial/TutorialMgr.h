#pragma once

#include "app/Singleton.h"
#include "tutorial/TutorialType.h"

namespace tutorial {

// Holds and saves the current tutorial step. Other parts of the game finish a step by calling NextTutorial
// with the step they complete; a completion out of order is ignored.
class TutorialMgr : public app::Singleton<TutorialMgr> {
public:
    static constexpr const char* TUTORIAL_ID_KEY = "TutorialID";
    // The step after the last one: the tutorial is over.
    static constexpr int TUTORIAL_DONE = 3;

    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    int TutorialID() const { return m_tutorialID; }
    void SetTutorialIDProperty(int value);   // stores and saves, nothing more
    TutorialType CurTutorialType() const { return curTutorialType; }

    void NextTutorial(TutorialType curType);
    void PreTutorial(TutorialType curType);
    // Stores the step and announces it with CheckTutorial.
    void SetTutorialID(int index);
    bool InTutorial() const { return m_tutorialID < TUTORIAL_DONE; }
    bool InTutorial(TutorialType type) const { return static_cast<int>(type) >= m_tutorialID; }

private:
    static int SavedStep(int saved);

    int m_tutorialID = 0;
    TutorialType curTutorialType = TutorialType::CameraFollw;
};

}  // namespace tutorial
