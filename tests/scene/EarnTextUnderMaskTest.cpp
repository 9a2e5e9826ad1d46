// The earn texts over the machines belong to the scene: a window's dimming mask darkens them with the rest of
// it, whether they rose before the window opened or were taken from the pool while it is open.
#include "SceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/FactoryView.h"
#include "scene/FxEarnProxy.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace scene_tests {
namespace {

using EarnTextUnderMaskTest = SceneTest;

const engine::Canvas* CanvasOf(const engine::Transform& node)
{
    const auto* rect = node.gameObject->GetComponent<engine::RectTransform>();
    return rect ? rect->RootCanvas() : nullptr;
}

// Where a canvas comes in the frame's drawing, bottom first; -1 when it is not drawn.
int DrawIndex(const engine::Canvas* canvas)
{
    const std::vector<engine::Canvas*> order = engine::Canvas::DrawOrder();
    const auto at = std::find(order.begin(), order.end(), canvas);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

TEST_F(EarnTextUnderMaskTest, TextsDrawUnderTheMaskOfALinesWindow)
{
    const engine::Vec3 at{16.0f, 1.0f, -9.0f};
    view->ShowEarn(200.0, at, 2.0f);   // rising when the window opens
    ui::WindowMgr::Instance().OpenWindow("EggWhiteProcessingWindow");
    StepSeconds(0.3);
    view->ShowEarn(10.0, at, 1.0f);   // taken from the pool while it is open
    Step();

    const engine::Transform* mask = world->FindAnywhere("Mask");
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->gameObject->ActiveInHierarchy());
    const int maskAt = DrawIndex(CanvasOf(*mask));
    ASSERT_GE(maskAt, 0);
    int texts = 0;
    for (const engine::Transform* child : view->transform().Children()) {
        const auto* fx = child->gameObject->GetComponent<scene::FxEarnProxy>();
        if (!fx || !child->gameObject->ActiveSelf())
            continue;
        ++texts;
        ASSERT_NE(fx->txtEarn, nullptr);
        const engine::Canvas* canvas = CanvasOf(fx->txtEarn->transform());
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace) << fx->txtEarn->text;
        const int textAt = DrawIndex(canvas);
        EXPECT_GE(textAt, 0) << fx->txtEarn->text;
        EXPECT_LT(textAt, maskAt) << fx->txtEarn->text << " draws over the mask";
    }
    EXPECT_EQ(texts, 2);
}

}  // namespace
}  // namespace scene_tests
