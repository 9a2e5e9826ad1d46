#pragma once

#include "app/Singleton.h"

#include <climits>

namespace extras {

// The starter level-grade feature: a stored grade with an experience bar. The factory game never changes it.
class GradeMgr : public app::Singleton<GradeMgr> {
public:
    // Grades start at 1, and the experience bar of a grade (grade x 100 + 100) must fit an int: a saved grade
    // outside these reads as the nearer bound, with a warning.
    static constexpr int MIN_GRADE = 1;
    static constexpr int MAX_GRADE = (INT_MAX - 100) / 100;

    void Init();
    void Clear() {}
    int Grade() const { return grade; }
    void SetGrade(int value);   // saves "Grade" and sends GradeChange [change, new grade]
    int Exp() const { return exp; }
    void SetExp(int value);     // sends ExpChange [change, new experience]
    int MaxExp() const { return maxExp; }

private:
    int grade = 1;
    int exp = 0;
    int maxExp = 200;
};

}  // namespace extras
