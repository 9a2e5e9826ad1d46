#pragma once

#include "app/Singleton.h"

namespace extras {

// The starter score feature: a running score and the best score (stored under the task key "BestScore").
class ScoreMgr : public app::Singleton<ScoreMgr> {
public:
    void Init();
    void Clear() {}
    int Score() const { return score; }
    void SetScore(int value);       // sends ScoreChange [change, new score]
    int BestScore() const { return bestScore; }
    void SetBestScore(int value);   // saves and sends TaskValueChange [BestScore, value]

private:
    int score = 0;
    int bestScore = 0;
};

}  // namespace extras
