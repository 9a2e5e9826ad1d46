#pragma once

#include "app/Singleton.h"

#include <optional>
#include <string>
#include <string_view>

namespace extras {

// The starter daily sign-in: the number of days since the stored last sign-in ("LastSignedTime", a date
// and time in the "en-US" form "12/21/2026 12:00:00 AM"; yesterday at midnight when absent) and the
// sign-in day count. The factory game only computes them.
class SignMgr : public app::Singleton<SignMgr> {
public:
    void Init();
    void Clear() {}
    int DayDistance() const { return dayDistance; }
    int SignDay() const;
    void SetSignDay(int day);   // saves "SignInDay", sends SignDayChange [day] and TaskValueChange

    // A local date as days since 1970-01-01, and the texts of the stored form.
    static std::optional<long> ParseDay(std::string_view text);
    static std::string DayText(long day);   // that day at midnight
    static long Today();

private:
    int dayDistance = 0;
};

}  // namespace extras
