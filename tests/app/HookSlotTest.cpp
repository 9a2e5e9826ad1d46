/*
 * Checks a slot in which one installed object stands in for a default one. With nothing installed,
 * Current still answers with the default object while Installed gives null. The slot does not own
 * what is installed: the tests hand it stack objects.
 */
#include "app/HookSlot.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Serves as both the interface and the default: a plain Greeter answers while the slot is empty.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Hello() { return "default"; }
};
struct Loud : Greeter {
    std::string Hello() override { return "loud"; }
};
using Slot = app::HookSlot<Greeter>;

class HookSlotTest : public testing_support::GameTest {};

TEST_F(HookSlotTest, TheDefaultsAnswerUntilSomethingIsInstalledAndAgainAfterItIsTakenAway)
{
    Loud loud;
    EXPECT_EQ(Slot::Current().Hello(), "default");
    Slot::Install(&loud);
    EXPECT_EQ(&Slot::Current(), &loud);
    EXPECT_EQ(Slot::Installed(), &loud);
    Slot::Install(nullptr);
    EXPECT_EQ(Slot::Current().Hello(), "default");

    Slot::Install(&loud);
    app::SingletonRegistry::ResetAll();   // a test's fresh singletons forget the installation
    EXPECT_EQ(Slot::Current().Hello(), "default");
}

TEST_F(HookSlotTest, UninstallTakesAwayOnlyTheOneInstalled)
{
    Loud first, second;
    Slot::Install(&second);
    // The first object was never installed, so the call must leave the second in place.
    Slot::Uninstall(&first);
    EXPECT_EQ(&Slot::Current(), &second);
    Slot::Uninstall(&second);
    EXPECT_EQ(Slot::Installed(), nullptr);
}

TEST_F(HookSlotTest, AskingOrUninstallingMakesNoSlot)
{
    // A destructor that runs while the singletons are being reset must not bring the slot back.
    Loud loud;
    EXPECT_EQ(Slot::Installed(), nullptr);
    Slot::Uninstall(&loud);
    EXPECT_FALSE(Slot::Exists());
}

}  // namespace
