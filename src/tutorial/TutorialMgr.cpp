#include "tutorial/TutorialMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"

namespace tutorial {

void TutorialMgr::Init()
{
    m_tutorialID = app::LocalSave::GetInt(TUTORIAL_ID_KEY, 0);
    curTutorialType = static_cast<TutorialType>(m_tutorialID);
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
