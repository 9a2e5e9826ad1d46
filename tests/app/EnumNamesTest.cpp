/*
 * Checks the enum name table in both directions: a value gives its name or the caller's fallback,
 * and a name gives its value or an empty optional.
 */
#include "app/EnumNames.h"

#include <gtest/gtest.h>

namespace {

// The gap at 3 provides a number within the range that has no row in the table.
enum class Colour : int { Red = 1, Green = 2, Blue = 4 };

constexpr app::EnumName<Colour> COLOUR_NAMES[] = {
    {Colour::Red, "Red"},
    {Colour::Green, "Green"},
    {Colour::Blue, "Blue"},
};

TEST(EnumNames, NameOfGivesTheRowsNameAndTheCallersWordForAnUnlistedValue)
{
    EXPECT_EQ(app::NameOf(COLOUR_NAMES, Colour::Red, "?"), "Red");
    EXPECT_EQ(app::NameOf(COLOUR_NAMES, Colour::Blue, "?"), "Blue");
    EXPECT_EQ(app::NameOf(COLOUR_NAMES, static_cast<Colour>(3), "?"), "?");   // a number read from outside
    static_assert(app::NameOf(COLOUR_NAMES, Colour::Green, "") == "Green");    // usable in constant expressions
}

TEST(EnumNames, ValueNamedFindsOnlyExactNames)
{
    EXPECT_EQ(app::ValueNamed(COLOUR_NAMES, "Green"), Colour::Green);
    // Case counts, and so does the full length: a prefix misses too.
    EXPECT_EQ(app::ValueNamed(COLOUR_NAMES, "green"), std::nullopt);
    EXPECT_EQ(app::ValueNamed(COLOUR_NAMES, "Gree"), std::nullopt);
    EXPECT_EQ(app::ValueNamed(COLOUR_NAMES, ""), std::nullopt);
}

}  // namespace
