#include "tutorial/TutorialMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace tutorial {

void TutorialMgr::Init()
{
    m_tutorialID = SavedStep(app::LocalSave::GetInt(TUTORIAL_ID_KEY, 0));
    curTutorialType = static_cast<TutorialType>(m_tutorialID);
}

// No play stores a step outside 0 ... TUTORIAL_DONE. Below 0 no step would ever match and the camera would
// stay locked for good, so such a save starts the tutorial over; beyond the end it is simply done.
int TutorialMgr::SavedStep(int saved)
{
    const int step = std::clamp(saved, 0, TUTORIAL_DONE);
    if (step != saved)
        engine::LogWarning(std::string(TUTORIAL_ID_KEY) + ": the saved step " + std::to_string(saved) +
                           " is outside 0 to " + std::to_string(TUTORIAL_DONE) + "; it reads as " +
                           std::to_string(step));
    return step;
}

void TutorialMgr::SetTutorialIDProperty(int value)
{
    m_tutorialID = value;
    app::LocalSave::SetInt(TUTORIAL_ID_KEY, value);
}

void TutorialMgr::NextTutorial(TutorialType curType)
{
    if (static_cast<int>(curType) == m_tutorialID)
        SetTutorialID(m_tutorialID + 1);
}

void TutorialMgr::PreTutorial(TutorialType curType)
{
    if (static_cast<int>(curType) == m_tutorialID)
        SetTutorialID(m_tutorialID - 1);
}

void TutorialMgr::SetTutorialID(int index)
{
    SetTutorialIDProperty(index);
    curTutorialType = static_cast<TutorialType>(index);
    app::Send::SendMsg(app::SendType::CheckTutorial, {static_cast<TutorialType>(index)});
}

}  // namespace tutorial
