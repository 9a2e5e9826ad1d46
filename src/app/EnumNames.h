#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace app {

// One row of an enumeration's name table. Each enumeration lists its values once, with the names its save
// keys, templates and logs use, and its ToString reads the table:
//
//     inline constexpr app::EnumName<MachineType> MACHINE_TYPE_NAMES[] = {{MachineType::HenRoost, "HenRoost"}, ...};
//     constexpr std::string_view ToString(MachineType t) { return app::NameOf(MACHINE_TYPE_NAMES, t, "Unknown"); }
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The name the table gives `value`; `unknown` for a value it does not list (a number read from outside).
template <class E, std::size_t N>
constexpr std::string_view NameOf(const EnumName<E> (&table)[N], E value, std::string_view unknown)
{
    for (const EnumName<E>& row : table)
        if (row.value == value)
            return row.name;
    return unknown;
}

// The value the table names `name`; nothing when no row has that name.
template <class E, std::size_t N>
constexpr std::optional<E> ValueNamed(const EnumName<E> (&table)[N], std::string_view name)
{
    for (const EnumName<E>& row : table)
        if (row.name == name)
            return row.value;
    return std::nullopt;
}

}  // namespace app
