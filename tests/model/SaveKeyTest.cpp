/*
 * Pins how save keys are put together from a pattern and texts, and the machine and attribute
 * names that go into them, because a key that changes no longer finds what was saved under it.
 */
#include "model/MachineType.h"
#include "model/SaveKey.h"
#include "model/UpgradeDataType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using model::FormatSaveKey;

TEST(SaveKey, PlaceholdersTakeTheTextsInOrder)
{
    EXPECT_EQ(FormatSaveKey("Factory_{0}_{1}_{2}", {"1", "CollectArm", "3"}), "Factory_1_CollectArm_3");
    EXPECT_EQ(FormatSaveKey("Factory_{0}_UpgradeLv_{1}_{2}", {"1", "NumberOfEggs", "1"}),
              "Factory_1_UpgradeLv_NumberOfEggs_1");
    EXPECT_EQ(FormatSaveKey("Factory_{0}", {"FACTORY_COIN_KEY1"}), "Factory_FACTORY_COIN_KEY1");
    // A number may appear out of order or more than once; it is an index into the texts, not a
    // running count.
    EXPECT_EQ(FormatSaveKey("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
}

TEST(SaveKey, WhatIsNoPlaceholderWithATextStaysAsItIs)
{
    // Index 2 has no text in a list of one, so the braces stay in the result.
    EXPECT_EQ(FormatSaveKey("{0}_{2}", {"a"}), "a_{2}");
    EXPECT_EQ(FormatSaveKey("{x}{}{0", {"a"}), "{x}{}{0");
    EXPECT_EQ(FormatSaveKey("plain", {}), "plain");
}

TEST(SaveKey, TheMachineAndAttributeNamesInTheKeysStayAsTheyAre)
{
    using model::MachineType;
    using model::UpgradeDataType;
    // The loops go by numeric value, so reordering the enumerators fails here just as renaming
    // them does.
    std::vector<std::string> machines;
    for (int i = 0; i <= 4; ++i)
        machines.emplace_back(ToString(static_cast<MachineType>(i)));
    EXPECT_EQ(machines, (std::vector<std::string>{"HenRoost", "CollectArm", "EggProcessing", "EggWhiteProduct",
                                                  "EggYolkProduct"}));
    std::vector<std::string> attributes;
    for (int i = 0; i <= 9; ++i)
        attributes.emplace_back(ToString(static_cast<UpgradeDataType>(i)));
    EXPECT_EQ(attributes, (std::vector<std::string>{"FrequencyOfChickens", "NumberOfEggs", "ArmWorkingSpeed",
                                                    "ProcessingStorageLimit", "ProcessingWorkProcess",
                                                    "EggWhiteStorageLimit", "EggYolkStorageLimit", "ProductWorkProcess",
                                                    "EggWhiteSalePrice", "EggYolkSalePrice"}));
    // 5 is one past the last machine and -1 lies below the first attribute; both get a fallback
    // name.
    EXPECT_EQ(ToString(static_cast<MachineType>(5)), "Unknown");
    EXPECT_EQ(ToString(static_cast<UpgradeDataType>(-1)), "Unknown");
}

}  // namespace
