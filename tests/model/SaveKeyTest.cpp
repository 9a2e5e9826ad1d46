#include "model/SaveKey.h"

#include <gtest/gtest.h>

namespace {

using model::FormatSaveKey;

TEST(SaveKey, PlaceholdersTakeTheTextsInOrder)
{
    EXPECT_EQ(FormatSaveKey("Factory_{0}_{1}_{2}", {"1", "CollectArm", "3"}), "Factory_1_CollectArm_3");
    EXPECT_EQ(FormatSaveKey("Factory_{0}_UpgradeLv_{1}_{2}", {"1", "NumberOfEggs", "1"}),
              "Factory_1_UpgradeLv_NumberOfEggs_1");
    EXPECT_EQ(FormatSaveKey("Factory_{0}", {"FACTORY_COIN_KEY1"}), "Factory_FACTORY_COIN_KEY1");
    EXPECT_EQ(FormatSaveKey("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
}

TEST(SaveKey, WhatIsNoPlaceholderWithATextStaysAsItIs)
{
    EXPECT_EQ(FormatSaveKey("{0}_{2}", {"a"}), "a_{2}");
    EXPECT_EQ(FormatSaveKey("{x}{}{0", {"a"}), "{x}{}{0");
    EXPECT_EQ(FormatSaveKey("plain", {}), "plain");
}

}  // namespace
