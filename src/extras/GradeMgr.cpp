/*
 * Keeps a grade and its experience, announcing each change made through the setters. Only the
 * grade is saved, so Init starts experience at zero.
 */
#include "extras/GradeMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace extras {

void GradeMgr::Init()
{
    const int saved = app::LocalSave::GetInt("Grade", 1);
    grade = std::clamp(saved, MIN_GRADE, MAX_GRADE);
    if (grade != saved)
        engine::LogWarning("Grade: saved grade " + std::to_string(saved) + " is outside " + std::to_string(MIN_GRADE) +
                           " to " + std::to_string(MAX_GRADE) + ", reading it as " + std::to_string(grade));
    // The clamp above keeps this within an int; grade 3 gives 400.
    maxExp = grade * 100 + 100;
    exp = 0;
}

void GradeMgr::SetGrade(int value)
{
    // Taken before the field is overwritten: going from grade 2 to 5 sends 3 and 5.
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
