#include "SceneTest.h"

#include "app/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/FactoryView.h"
#include "scene/FxEarnProxy.h"

#include <vector>

namespace scene_tests {
namespace {

using EarnTextTest = SceneTest;

struct EarnCase {
    double gain;
    float incomeBoostMul;
    const char* text;
};

class EarnText : public SceneTest, public ::testing::WithParamInterface<EarnCase> {};

TEST_P(EarnText, ShowsThePlusSignTheAmountAndTheBoost)
{
    EXPECT_EQ(scene::FxEarnProxy::EarnText(GetParam().gain, GetParam().incomeBoostMul), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Amounts, EarnText, ::testing::Values(
    EarnCase{999.0, 1.0f, "+999"}, EarnCase{1000.0, 1.0f, "+1K"}, EarnCase{10.0, 2.0f, "+10 <size=36>x2</size>"}));

std::vector<scene::FxEarnProxy*> ActiveTexts(const scene::FactoryView& view)
{
    std::vector<scene::FxEarnProxy*> out;
    for (engine::Transform* child : view.transform().Children())
        if (auto* fx = child->gameObject->GetComponent<scene::FxEarnProxy>(); fx && child->gameObject->ActiveSelf())
            out.push_back(fx);
    return out;
}

TEST_F(EarnTextTest, FloatsUpAndReturnsToThePoolAfterTwoSeconds)
{
    const engine::Vec3 at{-3.0f, 1.0f, -10.0f};
    view->ShowEarn(100.0, at, 2.0f);
    StepSeconds(1.0);
    view->ShowEarn(5.0, at, 1.0f);
    auto texts = ActiveTexts(*view);
    ASSERT_EQ(texts.size(), 2u);
    scene::FxEarnProxy* first = texts[0];
    EXPECT_EQ(first->gameObject->name, "coinCount(Clone)");
    ASSERT_NE(first->txtEarn, nullptr);
    EXPECT_EQ(first->txtEarn->text, "+100");
    EXPECT_EQ(first->transform().LocalScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_GT(first->transform().Position().y, at.y);

    StepSeconds(1.05);
    EXPECT_FALSE(first->gameObject->ActiveSelf());
    EXPECT_EQ(ActiveTexts(*view).size(), 1u);
    EXPECT_EQ(app::ObjectPool::Instance().FreeCounts().at("coinCount(Clone)"), 1u);

    // The next credit takes the returned text again, reset.
    view->ShowEarn(7.0, at, 1.0f);
    EXPECT_TRUE(first->gameObject->ActiveSelf());
    EXPECT_EQ(first->txtEarn->text, "+7");
    EXPECT_EQ(first->transform().Position(), at);
    StepSeconds(1.0);
    EXPECT_EQ(ActiveTexts(*view).size(), 1u);
}

// The boost tag belongs to credits the boost multiplies: the factory coin's, not gold paid as it stands.
TEST_F(EarnTextTest, TheBoostTagShowsOnlyWhereTheCreditIsMultiplied)
{
    model::FactoryMgr::Instance().incomeBoostMul = 2.0f;
    const engine::Vec3 at{-3.0f, 1.0f, -10.0f};
    const double coin = Factory().Coin();
    view->AddCoin(10.0, at);
    EXPECT_EQ(Factory().Coin(), coin + 20.0);
    view->ShowEarn(200.0, at + engine::Vec3{5.0f, 0.0f, 0.0f}, 2.0f);
    const auto texts = ActiveTexts(*view);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->txtEarn->text, "+10 <size=36>x2</size>");
    EXPECT_EQ(texts[1]->txtEarn->text, "+200");
}

TEST_F(EarnTextTest, FadesOutOverTheEndOfItsLife)
{
    view->ShowEarn(10.0, {-3.0f, 1.0f, -10.0f}, 1.0f);
    scene::FxEarnProxy* text = ActiveTexts(*view).at(0);
    ASSERT_NE(text->fade, nullptr);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(text->fade->alpha, 1.0f);
    StepSeconds(0.6);
    EXPECT_GT(text->fade->alpha, 0.0f);
    EXPECT_LT(text->fade->alpha, 1.0f);
}

TEST_F(EarnTextTest, CreditsOnOneSpotShowOneFreshTextOverFadingOlderOnes)
{
    const engine::Vec3 at{-3.0f, 1.0f, -10.0f};
    view->ShowEarn(10.0, at, 1.0f);
    scene::FxEarnProxy* first = ActiveTexts(*view).at(0);
    StepSeconds(0.25);
    // The first has risen clear of where the next one starts.
    EXPECT_GT(first->transform().Position().y - at.y, 0.4f);
    view->ShowEarn(10.0, at, 1.0f);
    view->ShowEarn(10.0, at + engine::Vec3{5.0f, 0.0f, 0.0f}, 1.0f);   // far away: left alone
    const auto texts = ActiveTexts(*view);
    ASSERT_EQ(texts.size(), 3u);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(first->fade->alpha, 0.0f);
    EXPECT_TRUE(first->gameObject->ActiveSelf());   // it still lives out its two seconds
    for (const scene::FxEarnProxy* text : texts) {
        if (text != first) {
            EXPECT_FLOAT_EQ(text->fade->alpha, 1.0f);
        }
    }
}

}  // namespace
}  // namespace scene_tests
