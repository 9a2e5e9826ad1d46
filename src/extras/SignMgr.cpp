/*
 * Works out how many calendar days have passed since the stored sign-in date and keeps the sign-in
 * day count in the local save. Dates are handled as day numbers, so a distance is a plain
 * subtraction. Init computes the distance once, and it stays the same until Init runs again.
 */
#include "extras/SignMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/TextFormat.h"
#include "engine/core/Log.h"
#include "refdata/RefEnums.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace extras {

namespace {
constexpr const char* LAST_SIGNED_KEY = "LastSignedTime";
constexpr const char* SIGN_DAY_KEY = "SignInDay";   // the TaskType name
}

std::optional<long> SignMgr::ParseDay(std::string_view text)
{
    unsigned month = 0, day = 0;
    int year = 0;
    // Stops after the three date fields, so the time of day is ignored: "12/21/2026 12:00:00 AM"
    // gives month 12, day 21, year 2026.
    if (std::sscanf(std::string(text).c_str(), "%u/%u/%d", &month, &day, &year) != 3)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // Three numbers can still name no real day, as 2/30/2026 does.
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string SignMgr::DayText(long day)
{
    return app::DateTimeText(std::chrono::sys_days{std::chrono::days{day}});
}

long SignMgr::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, hence the two offsets. The local date is then
    // counted as if it were UTC, so differences are whole calendar days whatever the time zone.
    const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                           std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return std::chrono::sys_days(date).time_since_epoch().count();
}

void SignMgr::Init()
{
    const long today = Today();
    const std::string stored = app::LocalSave::GetString(LAST_SIGNED_KEY, DayText(today - 1));
    const std::optional<long> last = ParseDay(stored);
    if (!last)
        engine::LogWarning("LastSignedTime is not a date: " + stored);
    // An unreadable date counts as yesterday, just as an absent one does, giving a distance of 1.
    // A stored date in the future gives a negative distance.
    dayDistance = static_cast<int>(today - last.value_or(today - 1));
}

int SignMgr::SignDay() const { return app::LocalSave::GetInt(SIGN_DAY_KEY, 0); }

void SignMgr::SetSignDay(int day)
{
    app::LocalSave::SetInt(SIGN_DAY_KEY, day);
    app::Send::SendMsg(app::SendType::SignDayChange, {day});
    app::Send::SendMsg(app::SendType::TaskValueChange, {refdata::TaskType::SignInDay, day});
}

}  // namespace extras
