#include "SceneTest.h"

#include "app/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/FactoryView.h"
#include "scene/FxEarnProxy.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ShapeBounds.h"
#include "engine/ui/RectTransform.h"
#include "model/CollectArmInfo.h"
#include "model/EggProcessingInfo.h"
#include "model/HenRoostInfo.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <vector>

namespace scene_tests {
namespace {

using EarnTextTest = SceneTest;

// The expected text is compared exactly, including the size tag around the boost.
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

// 999 stays plain, while 1000 becomes "1K" with the first unit suffix. A boost of 1 is left out; a
// boost of 2 is added as "x2" and the 10 itself is not multiplied.
INSTANTIATE_TEST_SUITE_P(Amounts, EarnText, ::testing::Values(
    EarnCase{999.0, 1.0f, "+999"}, EarnCase{1000.0, 1.0f, "+1K"}, EarnCase{10.0, 2.0f, "+10 <size=36>x2</size>"}));

// Returned texts remain children of the view, so inactive ones are left out. The result follows
// the child order.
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
    // The third argument of ShowEarn sets the scale; the text above shows no "x2" for it.
    EXPECT_EQ(first->transform().LocalScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_GT(first->transform().Position().y, at.y);

    // The first text is now 2.05 s old and gone, the second 1.05 s old and still up.
    StepSeconds(1.05);
    EXPECT_FALSE(first->gameObject->ActiveSelf());
    EXPECT_EQ(ActiveTexts(*view).size(), 1u);
    EXPECT_EQ(app::ObjectPool::Instance().FreeCounts().at("coinCount(Clone)"), 1u);

    // The next credit takes the returned text again, reset.
    view->ShowEarn(7.0, at, 1.0f);
    // The same object is active again, so the credit took it from the pool.
    EXPECT_TRUE(first->gameObject->ActiveSelf());
    EXPECT_EQ(first->txtEarn->text, "+7");
    // No step has run since the credit, so the text must stand exactly at its start, not at the
    // height it had reached before.
    EXPECT_EQ(first->transform().Position(), at);
    StepSeconds(1.0);
    // The text for 5 has passed its two seconds as well; the one left is the reused text, one
    // second into its new life.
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
    // Half way through its life the text is still fully opaque; 0.6 s later, at 1.6 s of 2, it is
    // partly faded.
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
    // At 0.6 s of age it would still be opaque by its own schedule, so the fade comes from the
    // second credit on its spot.
    EXPECT_FLOAT_EQ(first->fade->alpha, 0.0f);
    EXPECT_TRUE(first->gameObject->ActiveSelf());   // it still lives out its two seconds
    // The newer text on the spot and the one five units away must both be untouched by that fade.
    for (const scene::FxEarnProxy* text : texts) {
        if (text != first) {
            EXPECT_FLOAT_EQ(text->fade->alpha, 1.0f);
        }
    }
}

}  // namespace
}  // namespace scene_tests

namespace scene_tests {
namespace {

// A factory whose first processing machine gets more eggs than it can take, so they land in its extra store one
// after another, each with its "+10" at the store's tip, while the tutorial's collect marker points at the store.
class EarnPileTest : public SceneTest {
protected:
    EarnPileTest()
    {
        tutorial::TutorialMgr::Instance().SetTutorialID(static_cast<int>(tutorial::TutorialType::CollectBox));
        for (auto& [id, roost] : Factory().HenRoostDic())
            roost.Unlock();
        for (auto& [id, arm] : Factory().CollectArmDic())
            arm.Unlock();
        Factory().EggProcessingDic().at(1).Unlock();
        auto& windows = ui::WindowMgr::Instance();
        for (const std::string& name : std::vector<std::string>(windows.OpenList()))
            if (name != "MainWindow")
                windows.CloseWindow(name);
        model::FactoryMgr::Instance().boostSpeed = 2.0f;
        ReleaseChickens();
    }

    // A pile: texts of one size that rose from one spot.
    static bool SamePile(const scene::FxEarnProxy& a, const scene::FxEarnProxy& b)
    {
        const float scale = a.transform().LossyScale().x;
        return scale == b.transform().LossyScale().x &&
               engine::Distance(a.Origin(), b.Origin()) < scene::FxEarnProxy::PILE_RADIUS * scale;
    }

    static bool Reads(const scene::FxEarnProxy& fx) { return fx.fade && fx.fade->alpha >= 0.5f; }

    // Two credits in one frame show two texts of one age; the one the other fades is the older.
    static bool IsNewer(const scene::FxEarnProxy& a, const scene::FxEarnProxy& b)
    {
        if (a.Age() != b.Age())
            return a.Age() < b.Age();
        if (a.fade->alpha != b.fade->alpha)
            return a.fade->alpha > b.fade->alpha;
        return &a > &b;
    }

    // About where the amount's glyphs are drawn: centred in the label, a font size high and some 0.65 of it
    // wide a character (the label's rectangle is far wider than "+10").
    static engine::Rect GlyphRect(const scene::FxEarnProxy& fx)
    {
        const auto* rect = fx.txtEarn->gameObject->GetComponent<engine::RectTransform>();
        const engine::Rect box = rect->ScreenRect();
        const std::string& text = fx.txtEarn->text;
        const size_t shown = text.find('<') == std::string::npos ? text.size() : text.find('<');
        const float perUnit = box.width / rect->sizeDelta.x;
        const float width = 0.65f * fx.txtEarn->fontSize * static_cast<float>(shown) * perUnit;
        const float height = fx.txtEarn->fontSize * perUnit;
        const engine::Vec2 c = box.Center();
        return {c.x - width / 2, c.y - height / 2, width, height};
    }

    static bool Overlap(const engine::Rect& a, const engine::Rect& b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

TEST_F(EarnPileTest, OnABusySpotOnlyTheNewestTextReads)
{
    using scene::FxEarnProxy;
    engine::Transform* marker = view->transform().Find("Tutorial");
    ASSERT_NE(marker, nullptr);
    const float ownFade = FxEarnProxy::LIFE_TIME - FxEarnProxy::FADE_TIME;
    int staleFrames = 0, newestHiddenFrames = 0, markerFrames = 0, markerPileFrames = 0;
    size_t mostTexts = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Step();
        const std::vector<FxEarnProxy*> texts = ActiveTexts(*view);
        mostTexts = std::max(mostTexts, texts.size());
        bool stale = false, newestHidden = false;
        std::vector<const FxEarnProxy*> newestReading;
        for (const FxEarnProxy* text : texts) {
            bool newerShown = false, newer = false, pileReads = false;
            for (const FxEarnProxy* other : texts) {
                if (!SamePile(*text, *other))
                    continue;
                pileReads = pileReads || Reads(*other);
                if (IsNewer(*other, *text)) {
                    newer = true;
                    // A newer text has had the time the older ones take to give way.
                    newerShown = newerShown || other->Age() >= FxEarnProxy::PILE_FADE_TIME;
                }
            }
            stale = stale || (Reads(*text) && newerShown);
            newestHidden = newestHidden || (!newer && text->Age() < ownFade && !pileReads);
            if (!newer && Reads(*text))
                newestReading.push_back(text);
        }
        staleFrames += stale ? 1 : 0;
        newestHiddenFrames += newestHidden ? 1 : 0;
        if (!marker->gameObject->ActiveSelf())
            continue;
        ++markerFrames;
        const auto hand = engine::ShapeScreenBounds(*engine::Camera::Main(), *marker);
        ASSERT_TRUE(hand);
        const auto over = std::count_if(newestReading.begin(), newestReading.end(),
                                        [&](const FxEarnProxy* text) { return Overlap(*hand, GlyphRect(*text)); });
        markerPileFrames += over > 1 ? 1 : 0;
    }
    EXPECT_GT(markerFrames, 60 * 10);   // the store filled, and the marker stood over it for a good part of the run
    EXPECT_GE(mostTexts, 3u);           // credits came faster than texts live
    EXPECT_EQ(staleFrames, 0);
    EXPECT_EQ(newestHiddenFrames, 0);
    EXPECT_EQ(markerPileFrames, 0);
}

TEST_F(EarnTextTest, ASaleTextIsNotFadedByTheSmallCreditsAfterIt)
{
    const engine::Vec3 at{-3.0f, 1.0f, -10.0f};
    view->ShowEarn(200.0, at, 2.0f);
    scene::FxEarnProxy* sale = ActiveTexts(*view).at(0);
    StepSeconds(0.1);
    view->ShowEarn(10.0, at, 1.0f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(sale->fade->alpha, 1.0f);
    // A second sale on the spot takes its place.
    view->ShowEarn(200.0, at, 2.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(sale->fade->alpha, 0.0f);
}

// A text faded by a newer one stays faded to the end of its life: the float clip leaves the alpha alone.
TEST_F(EarnTextTest, AFadedTextDoesNotComeBackLateInItsLife)
{
    const engine::Vec3 at{-3.0f, 1.0f, -10.0f};
    view->ShowEarn(10.0, at, 1.0f);
    scene::FxEarnProxy* first = ActiveTexts(*view).at(0);
    StepSeconds(0.3);
    view->ShowEarn(10.0, at, 1.0f);
    float brightest = 0.0f;
    for (double t = 0.3; t < scene::FxEarnProxy::LIFE_TIME - 0.05; t += FRAME) {
        Step();
        if (t > 0.6)
            brightest = std::max(brightest, first->fade->alpha);
    }
    EXPECT_FLOAT_EQ(brightest, 0.0f);
}

}  // namespace
}  // namespace scene_tests
