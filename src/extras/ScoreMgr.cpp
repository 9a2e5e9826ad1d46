/*
 * Tracks a running score in memory and a best score in local save, and sends a message when either
 * is set.
 */
#include "extras/ScoreMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "refdata/RefEnums.h"

namespace extras {

namespace {
constexpr const char* BEST_SCORE_KEY = "BestScore";   // the TaskType name, as the task keys are made
}

void ScoreMgr::Init() { bestScore = app::LocalSave::GetInt(BEST_SCORE_KEY, 0); }

void ScoreMgr::SetScore(int value)
{
    const int change = value - score;
    score = value;
    app::Send::SendMsg(app::SendType::ScoreChange, {change, score});
}

// Replaces the old best without comparing, so the caller decides whether the value is higher;
// SetScore does not call this.
void ScoreMgr::SetBestScore(int value)
{
    bestScore = value;
    app::LocalSave::SetInt(BEST_SCORE_KEY, value);
    app::Send::SendMsg(app::SendType::TaskValueChange, {refdata::TaskType::BestScore, value});
}

}  // namespace extras
