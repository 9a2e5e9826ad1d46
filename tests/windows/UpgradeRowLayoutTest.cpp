#include "WindowsTest.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/FactoryInfo.h"
#include "model/UpgradeData.h"
#include "ui/WindowMgr.h"
#include "windows/EggCollectionWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

namespace {

using windows::EggCollectionWindow;
using windows::UpgradeView;

// Every value text any attribute shows at any of its levels, and the cap's.
std::set<std::string> EveryValueText(model::FactoryInfo& factory)
{
    std::set<std::string> texts{"Max"};
    const auto add = [&](const model::UpgradeData& data) {
        for (int lv = 0; lv <= data.MaxLevel; ++lv)
            texts.insert(data.GetProfitStr(lv));
    };
    for (const auto& [type, data] : factory.EggCollectUpgradeDataDic())
        add(data);
    for (const auto& [id, machine] : factory.EggProcessingDic())
        for (const auto& [type, data] : machine.UpgradeDataDic())
            add(data);
    for (const auto& [id, line] : factory.EggWhiteDic())
        for (const auto& [type, data] : line.UpgradeDataDic())
            add(data);
    for (const auto& [id, line] : factory.EggYolkDic())
        for (const auto& [type, data] : line.UpgradeDataDic())
            add(data);
    return texts;
}

// The width `label` gives `text` in a rectangle `width` wide, in the label's own units, and the size it is drawn at.
struct Fitted {
    float width;
    float size;
};
Fitted FitText(engine::Font& font, const engine::Text& label, const std::string& text, float width)
{
    engine::Text probe;
    probe.text = text;
    probe.fontSize = label.fontSize;
    probe.minFontSize = label.minFontSize;
    probe.richText = label.richText;
    engine::TextLayout layout;
    const std::vector<engine::TextRun> runs = layout.FittedRuns(font, probe, width);
    return {layout.NaturalWidth(font, runs), runs.empty() ? 0.0f : runs.front().size};
}

engine::Rect ScreenRectOf(const engine::Component& widget)
{
    return widget.gameObject->GetComponent<engine::RectTransform>()->ScreenRect();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class UpgradeRowLayoutTest : public windows_test::WindowsTest {};

// The current value reads up to the arrow and the next one from it, with a gap, for the longest texts.
TEST_F(UpgradeRowLayoutTest, ValueTextsFitBesideTheArrowAndOverlapNothing)
{
    StartGame();
    engine::Font font;
    ASSERT_TRUE(font.Load(engine::Renderer::FontPath()));
    ui::WindowMgr::Instance().OpenWindow<EggCollectionWindow>();
    Frame(30);   // past the opening animation
    const UpgradeView& row = *EggCollectionWindow::Instance()->upgradeViews.at(0);
    ASSERT_NE(row.txtCurProfit, nullptr);
    ASSERT_NE(row.txtAddProfit, nullptr);
    EXPECT_EQ(row.txtCurProfit->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(row.txtAddProfit->alignment, engine::TextAnchor::MiddleLeft);

    // Every text fits its rectangle, shrunk no further than the label allows; the short ones keep their size.
    for (const engine::Text* label : {row.txtCurProfit, row.txtAddProfit}) {
        const float room = label->gameObject->GetComponent<engine::RectTransform>()->LocalRect().width;
        for (const std::string& text : EveryValueText(Factory())) {
            const Fitted fitted = FitText(font, *label, text, room);
            EXPECT_LE(fitted.width, room) << text;
            EXPECT_GE(fitted.size, label->minFontSize) << text;
        }
        EXPECT_EQ(FitText(font, *label, "+50%", room).size, label->fontSize);
    }

    const engine::Rect arrow = ScreenRectOf(*row.imgArrow);
    const engine::Rect left = ScreenRectOf(*row.txtCurProfit);
    const engine::Rect right = ScreenRectOf(*row.txtAddProfit);
    const float gap = 0.25f * arrow.width;
    EXPECT_LE(left.x + left.width + gap, arrow.x);
    EXPECT_GE(right.x, arrow.x + arrow.width + gap);
    for (const engine::Component* other : std::initializer_list<const engine::Component*>{
             row.imgIcon, row.txtName, row.btnUpgrade, row.btnAD}) {
        ASSERT_NE(other, nullptr);
        // The icon sits on its plate, which is larger.
        const engine::Component& widget =
            other == row.imgIcon ? *other->gameObject->transform.Parent()->gameObject->GetComponent<engine::RectTransform>()
                                 : *other;
        const engine::Rect r = ScreenRectOf(widget);
        EXPECT_FALSE(Overlap(left, r)) << other->gameObject->name;
        EXPECT_FALSE(Overlap(right, r)) << other->gameObject->name;
    }
}

}  // namespace
