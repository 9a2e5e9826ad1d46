/*
 * Translates between the words in table cells and enumeration values. Each enumeration has a list
 * of name and value pairs, which ParseEnum and EnumName search and whose presence makes the type a
 * ColumnEnum. A new member must go into the list as well as the enumeration, or its cells are
 * rejected and it has no name.
 */
#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace refdata {

// Enumerations that table columns name by member.
enum class UnLockType { None = 0, Gold = 1, Task = 2 };
// GetEnum falls back to the member with value 0, so an empty or unknown cell reads as Coin.
enum class RewardType { Coin = 0, Item = 1 };
enum class TaskType { Nothing = 0, SignInDay = 1, GradeNum = 2, BestScore = 3, GameTimes = 4, ReliveTimes = 5 };

// The members of a column enumeration by name; every enumeration a table reads has one.
template <class E>
struct EnumMembers;

template <>
struct EnumMembers<UnLockType> {
    // The size must match the pairs: one too large still compiles and adds a pair with an empty
    // name, which empty text would then match.
    static constexpr std::array<std::pair<std::string_view, UnLockType>, 3> list{
        {{"None", UnLockType::None}, {"Gold", UnLockType::Gold}, {"Task", UnLockType::Task}}};
};

template <>
struct EnumMembers<RewardType> {
    static constexpr std::array<std::pair<std::string_view, RewardType>, 2> list{
        {{"Coin", RewardType::Coin}, {"Item", RewardType::Item}}};
};

template <>
struct EnumMembers<TaskType> {
    static constexpr std::array<std::pair<std::string_view, TaskType>, 6> list{
        {{"Nothing", TaskType::Nothing}, {"SignInDay", TaskType::SignInDay}, {"GradeNum", TaskType::GradeNum},
         {"BestScore", TaskType::BestScore}, {"GameTimes", TaskType::GameTimes},
         {"ReliveTimes", TaskType::ReliveTimes}}};
};

template <class E>
concept ColumnEnum = requires { EnumMembers<E>::list; };

// Folds just the letters A to Z; other bytes, including those of UTF-8 text, must be equal.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The member named `text`, ignoring letter case; a member's number ("2") names it too.
template <ColumnEnum E>
std::optional<E> ParseEnum(std::string_view text)
{
    for (const auto& [name, value] : EnumMembers<E>::list)
        if (EqualsIgnoringCase(name, text))
            return value;
    // No name matched, so the whole text is tried as a number: for UnLockType "2" gives Task,
    // while "9" and "2x" give nothing.
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size())
        for (const auto& [name, value] : EnumMembers<E>::list)
            if (static_cast<int>(value) == number)
                return value;
    return std::nullopt;
}

// Gives an empty view for a value that is not in the list.
template <ColumnEnum E>
std::string_view EnumName(E value)
{
    for (const auto& [name, member] : EnumMembers<E>::list)
        if (member == value)
            return name;
    return {};
}

}  // namespace refdata
