/*
 * Drives a money label: Show or CountTo sets the goal, then Step, which needs a call each frame
 * while counting, moves the shown amount towards it, and Write puts it on the label.
 */
#include "windows/MoneyCounter.h"

#include "app/ToolMgr.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace windows {

void MoneyCounter::Show(double amount)
{
    from = to = shown = amount;
    counting = false;
    Write();
}

void MoneyCounter::CountTo(double amount)
{
    if (amount <= shown) {
        Show(amount);
        return;
    }
    from = shown;
    to = amount;
    elapsed = 0.0f;
    counting = true;
}

void MoneyCounter::Step(float seconds)
{
    if (!counting)
        return;
    elapsed += seconds;
    const float t = std::min(elapsed / COUNT_TIME, 1.0f);
    if (t >= 1.0f) {
        Show(to);
        return;
    }
    // Halfway through the time, t = 0.5 gives eased = 0.75, so a count from 100 to 200 shows 175.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);   // out quad: the digits race, then settle
    // Whole amounts only, never past the target: gold is whole.
    shown = std::min(to, std::floor(from + (to - from) * eased));
    Write();
}

void MoneyCounter::Write()
{
    if (!label)
        return;
    std::string text = app::ToolMgr::Instance().ACNum(shown, false, 3);
    if (label->text != text)
        label->text = std::move(text);
}

}  // namespace windows
