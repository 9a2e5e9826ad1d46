/*
 * Keeps the grade in local save and announces changes to grade and experience; experience is not
 * saved and restarts at 0.
 */
#include "extras/GradeMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"

namespace extras {

void GradeMgr::Init()
{
    grade = app::LocalSave::GetInt("Grade", 1);
    // Must follow each grade change, as in SetGrade: grade 3 needs 400.
    maxExp = grade * 100 + 100;
    exp = 0;
}

void GradeMgr::SetGrade(int value)
{
    const int change = value - grade;
    grade = value;
    maxExp = grade * 100 + 100;
    app::LocalSave::SetInt("Grade", grade);
    app::Send::SendMsg(app::SendType::GradeChange, {change, grade});
}

void GradeMgr::SetExp(int value)
{
    const int change = value - exp;
    exp = value;
    app::Send::SendMsg(app::SendType::ExpChange, {change, exp});
}

}  // namespace extras
