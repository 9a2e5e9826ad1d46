// What the camera shows of the factory, measured on the real template and the real camera, on the reference
// screen and on the phone, tablet and landscape shapes: for every unlock stage and zoom step, whether each
// machine, buy button and hall can be panned fully into the view the head-up display leaves open, whether
// every pan position shows a machine or a buy button, and how much of the screen is bare ground; the default
// view; the tutorial's follow; the drag direction; the cars' trips.
#include "SceneTest.h"
#include "support/ScreenScope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ShapeBounds.h"
#include "engine/ui/RectTransform.h"
#include "input/CameraCtrl.h"
#include "model/CollectArmInfo.h"
#include "model/EggProcessingInfo.h"
#include "model/EggWhiteProductInfo.h"
#include "model/EggWhiteProductType.h"
#include "model/EggYolkProductInfo.h"
#include "model/FactoryInfo.h"
#include "model/HenRoostInfo.h"
#include "scene/BaseMachineView.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/CollectArmView.h"
#include "scene/EggProcessingView.h"
#include "scene/FactoryView.h"
#include "scene/OnScreen.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace scene_tests {

namespace {

using input::CameraCtrl;
using model::EggWhiteProductType;
using model::MachineType;
using scene::MachineViewEntry;
using scene::MachineViewsOf;
using scene::MachineScreenRect;
using scene::BuyButtonScreenRect;

constexpr float EMPTY_GROUND_LIMIT = 0.27f;   // "about a quarter of the screen"
// A machine or buy button counts as shown when at least this share of its rectangle lies in the open view: a
// corner of a roost at the screen's edge leaves a view as empty as bare floor does.
constexpr float SHOWN_SHARE = 0.25f;
constexpr int PAN_STEPS = 7;   // pan positions along each side of the area: 7 x 7 evenly spaced

float ScreenW() { return static_cast<float>(engine::Platform().screenWidth); }
float ScreenH() { return static_cast<float>(engine::Platform().screenHeight); }

bool FullyOnScreen(const engine::Rect& r)
{
    return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= ScreenW() && r.y + r.height <= ScreenH();
}

std::string Describe(const engine::Rect& r)
{
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << " x " << r.height << "]";
    return out.str();
}

// Something to be seen: a machine or its buy button, with its screen rectangle while the camera stood at `from`.
struct Target {
    std::string name;
    engine::Rect rect;
    engine::Vec3 from;
};

// The upper z limit of the pan area at x, as the camera's clamp computes it.
float UpperZ(const CameraCtrl& c, float x)
{
    const float t = std::clamp(1.0f - (x - c.area.x) / (c.area.y - c.area.x), 0.0f, 1.0f);
    return c.maxZ + (c.area.w - c.maxZ) * t;
}

bool Fits(const engine::Rect& r, const engine::Rect& view) { return r.width <= view.width && r.height <= view.height; }

// Whether some camera position inside the pan area shows the whole rectangle inside `view`. An orthographic
// view shifts every screen point alike when the camera moves, so for each x of the area the z that fit form one
// interval. A rectangle larger than the view fits nowhere.
bool Reachable(const engine::Camera& camera, const CameraCtrl& ctrl, const Target& t, const engine::Rect& view)
{
    if (!Fits(t.rect, view))
        return false;
    const engine::Quat rotation = camera.transform().Rotation();
    const engine::Vec3 right = rotation.Rotate({1.0f, 0.0f, 0.0f});
    const engine::Vec3 up = rotation.Rotate({0.0f, 1.0f, 0.0f});
    const float k = ScreenH() / (2.0f * camera.HalfHeight());   // pixels per world unit
    // The screen shift (sx, sy) the camera's move must give: the rectangle moves by minus that.
    const float sxLo = t.rect.x + t.rect.width - (view.x + view.width), sxHi = t.rect.x - view.x;
    const float syLo = t.rect.y + t.rect.height - (view.y + view.height), syHi = t.rect.y - view.y;
    constexpr int STEPS = 600;
    for (int i = 0; i <= STEPS; ++i) {
        const engine::Vec2 range = ctrl.PanRangeX();
        const float x = range.x + (range.y - range.x) * static_cast<float>(i) / STEPS;
        float zLo = ctrl.area.z, zHi = std::max(ctrl.area.z, UpperZ(ctrl, x));
        const float dx = x - t.from.x;
        // shift = (dx * a.x + dz * a.z) * k for a = right, up; each bound on it bounds dz.
        auto narrow = [&](float ax, float az, float lo, float hi) {
            const float base = dx * ax * k;
            if (std::abs(az) < 1e-6f) {
                if (base < lo || base > hi)
                    zHi = zLo - 1.0f;
                return;
            }
            float a = (lo - base) / (az * k) + t.from.z, b = (hi - base) / (az * k) + t.from.z;
            if (a > b)
                std::swap(a, b);
            zLo = std::max(zLo, a);
            zHi = std::min(zHi, b);
        };
        narrow(right.x, right.z, sxLo, sxHi);
        narrow(up.x, up.z, syLo, syHi);
        if (zLo <= zHi)
            return true;
    }
    return false;
}

class FramingTest : public SceneTest {
protected:
    const testing_support::ScreenScope screen{testing_support::REFERENCE_SCREEN};

    FramingTest()
    {
        tutorial::TutorialMgr::Instance().SetTutorialID(3);
        Step();
    }

    // The game started on the reference screen goes on on this one, as a window resized or a phone turned:
    // the camera's area follows in the next frame.
    void UseShape(const testing_support::ScreenShape& shape)
    {
        testing_support::ScreenScope::Use(shape);
        Step();
    }

    static CameraCtrl& Ctrl() { return CameraCtrl::Instance(); }
    static engine::Camera& Camera() { return *engine::Camera::Main(); }

    // The screen between the Collect panel's top and the money bar's bottom, across the whole width: what the
    // head-up display leaves of the scene to see.
    engine::Rect OpenView() const
    {
        const engine::Rect panel = UiRect("Win_MainWindow/Root/Collect");
        const engine::Rect money = UiRect("Win_MainWindow/Root/moneybg");
        const float bottom = panel.y + panel.height;
        return {0.0f, bottom, ScreenW(), money.y - bottom};
    }

    engine::Rect UiRect(const char* path) const
    {
        const engine::Transform* node = world->FindAnywhere(path);
        const auto* rect = node ? node->gameObject->GetComponent<engine::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << path;
        return rect ? rect->ScreenRect() : engine::Rect{0.0f, 0.0f, ScreenW(), ScreenH()};
    }

    void SetSize(float size)
    {
        Camera().orthographicSize = size;
        Ctrl().RefreshAreaByOrthSize();
    }

    void PlaceCamera(engine::Vec3 at)
    {
        Ctrl().targetPos = at;
        Ctrl().velocity = {};
        Camera().transform().SetPosition(at);
    }

    // The machines of one unlock stage, bought one after the other in the model's order; every machine and
    // buy button that shows on the way is a target.
    std::vector<Target> TargetsWhileBuyingStage(int stage)
    {
        std::vector<Target> targets;
        auto collect = [&] {
            const engine::Vec3 at = Camera().transform().Position();
            for (const MachineViewEntry& e : MachineViewsOf(*view)) {
                const std::string name = std::string(model::ToString(e.type)) + " " + std::to_string(e.id);
                if (const auto r = MachineScreenRect(Camera(), *e.view))
                    AddOnce(targets, {name, *r, at});
                if (const auto r = BuyButtonScreenRect(*e.view))
                    AddOnce(targets, {name + " buy button", *r, at});
            }
        };
        collect();
        for (model::BaseMachineInfo* machine : StageMachines(stage)) {
            machine->Unlock();
            collect();
        }
        return targets;
    }

    static void AddOnce(std::vector<Target>& targets, const Target& t)
    {
        for (const Target& old : targets)
            if (old.name == t.name)
                return;
        targets.push_back(t);
    }

    // Stage 1 buys the egg line, stage 2 the processing hall, stage 3 the product halls; earlier stages are
    // bought silently first.
    std::vector<model::BaseMachineInfo*> StageMachines(int stage)
    {
        std::vector<model::BaseMachineInfo*> out;
        auto& f = Factory();
        if (stage == 1) {
            for (auto& [id, m] : f.HenRoostDic())
                out.push_back(&m);
            for (auto& [id, m] : f.CollectArmDic())
                out.push_back(&m);
        } else if (stage == 2) {
            for (auto& [id, m] : f.EggProcessingDic())
                out.push_back(&m);
        } else {
            for (auto& [id, m] : f.EggWhiteDic())
                out.push_back(&m);
            for (auto& [id, m] : f.EggYolkDic())
                out.push_back(&m);
        }
        std::erase_if(out, [](const model::BaseMachineInfo* m) { return m->IsUnlock(); });
        return out;
    }

    // Buys every machine up to the stage and closes the windows the purchases opened (new products).
    void BuyThrough(int stage)
    {
        for (int s = 1; s <= stage; ++s)
            for (model::BaseMachineInfo* m : StageMachines(s))
                m->Unlock();
        CloseTheNewProductWindows();
    }

    // The share of the screen that shows bare ground: neither a floor nor a shown machine.
    float EmptyGroundShare()
    {
        std::vector<engine::GroundBox> floors;
        CollectFloors(view->transform(), floors);
        std::vector<engine::Rect> machines;
        for (const MachineViewEntry& e : MachineViewsOf(*view)) {
            if (const auto r = MachineScreenRect(Camera(), *e.view))
                machines.push_back(*r);
            if (const auto r = BuyButtonScreenRect(*e.view))
                machines.push_back(*r);
        }
        constexpr int COLUMNS = 30, ROWS = 54;
        int empty = 0;
        for (int row = 0; row < ROWS; ++row)
            for (int col = 0; col < COLUMNS; ++col) {
                const engine::Vec2 p{(col + 0.5f) * ScreenW() / COLUMNS, (row + 0.5f) * ScreenH() / ROWS};
                if (!ShowsSomething(p, floors, machines))
                    ++empty;
            }
        return static_cast<float>(empty) / (COLUMNS * ROWS);
    }

    bool ShowsSomething(engine::Vec2 p, const std::vector<engine::GroundBox>& floors,
                        const std::vector<engine::Rect>& machines)
    {
        for (const engine::Rect& r : machines)
            if (r.Contains(p))
                return true;
        const engine::Ray ray = Camera().ScreenPointToRay(p);
        if (ray.direction.y >= 0.0f)
            return false;
        const engine::Vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
        for (const engine::GroundBox& f : floors)
            if (ground.x >= f.minX && ground.x <= f.maxX && ground.z >= f.minZ && ground.z <= f.maxZ)
                return true;
        return false;
    }

    static void CollectFloors(const engine::Transform& node, std::vector<engine::GroundBox>& out)
    {
        if (!node.gameObject->ActiveInHierarchy())
            return;
        if (node.gameObject->name == "Floor")
            if (const auto box = engine::ShapeGroundBox(node))
                out.push_back(*box);
        for (const engine::Transform* child : node.Children())
            CollectFloors(*child, out);
    }

    std::optional<engine::Rect> RectOf(MachineType type, int id, bool button)
    {
        for (const MachineViewEntry& e : MachineViewsOf(*view))
            if (e.type == type && e.id == id)
                return button ? BuyButtonScreenRect(*e.view) : MachineScreenRect(Camera(), *e.view);
        return std::nullopt;
    }

    bool InFullView(MachineType type, int id, bool button)
    {
        const auto r = RectOf(type, id, button);
        return r && FullyOnScreen(*r);
    }

    // The camera positions of the pan area at the current size, evenly spaced: along x over the pan range, and
    // at each x along z from the area's lower limit to its upper limit there.
    std::vector<engine::Vec3> PanPositions() const
    {
        std::vector<engine::Vec3> out;
        const input::Area a = Ctrl().area;
        const engine::Vec2 range = Ctrl().PanRangeX();
        for (int i = 0; i < PAN_STEPS; ++i) {
            const float x = range.x + (range.y - range.x) * static_cast<float>(i) / (PAN_STEPS - 1);
            const float top = std::max(a.z, UpperZ(Ctrl(), x));
            for (int j = 0; j < PAN_STEPS; ++j)
                out.push_back({x, Ctrl().defaultPos.y, a.z + (top - a.z) * static_cast<float>(j) / (PAN_STEPS - 1)});
        }
        return out;
    }

    // Whether the view shows a bought machine or a buy button: the floor, the road, cars and items do not count.
    bool ShowsAMachineOrBuyButton(const engine::Rect& open)
    {
        auto shown = [&](const std::optional<engine::Rect>& r) {
            if (!r || r->width <= 0.0f || r->height <= 0.0f)
                return false;
            const float w = std::min(r->x + r->width, open.x + open.width) - std::max(r->x, open.x);
            const float h = std::min(r->y + r->height, open.y + open.height) - std::max(r->y, open.y);
            return w > 0.0f && h > 0.0f && w * h >= SHOWN_SHARE * r->width * r->height;
        };
        for (const MachineViewEntry& e : MachineViewsOf(*view))
            if (shown(MachineScreenRect(Camera(), *e.view)) || shown(BuyButtonScreenRect(*e.view)))
                return true;
        return false;
    }

    // The pan positions of the current size whose view shows neither a machine nor a buy button.
    std::vector<engine::Vec3> EmptyPanPositions()
    {
        const engine::Rect open = OpenView();
        std::vector<engine::Vec3> empty;
        for (const engine::Vec3& at : PanPositions()) {
            PlaceCamera(at);
            if (!ShowsAMachineOrBuyButton(open))
                empty.push_back(at);
        }
        return empty;
    }

    // The screen rectangle that holds every shown machine and buy button of one kind; nothing when none shows.
    std::optional<engine::Rect> HallRect(MachineType type)
    {
        std::optional<engine::Rect> hall;
        auto add = [&](const std::optional<engine::Rect>& r) {
            if (!r)
                return;
            if (!hall) {
                hall = r;
                return;
            }
            const float x0 = std::min(hall->x, r->x), y0 = std::min(hall->y, r->y);
            const float x1 = std::max(hall->x + hall->width, r->x + r->width);
            const float y1 = std::max(hall->y + hall->height, r->y + r->height);
            hall = engine::Rect{x0, y0, x1 - x0, y1 - y0};
        };
        for (const MachineViewEntry& e : MachineViewsOf(*view))
            if (e.type == type) {
                add(MachineScreenRect(Camera(), *e.view));
                add(BuyButtonScreenRect(*e.view));
            }
        return hall;
    }

    void CloseTheNewProductWindows()
    {
        auto& windows = ui::WindowMgr::Instance();
        for (const std::string& name : std::vector<std::string>(windows.OpenList()))
            if (name != "MainWindow")
                windows.CloseWindow(name);
        StepSeconds(0.5);
    }
};

struct FramingCase {
    testing_support::ScreenShape shape;
    int stage;
    float size;
};

std::string FramingName(const ::testing::TestParamInfo<FramingCase>& info)
{
    return info.param.shape.name + "Stage" + std::to_string(info.param.stage) + "Size" +
           std::to_string(static_cast<int>(info.param.size));
}

std::vector<FramingCase> AllShapesStagesAndSizes()
{
    std::vector<FramingCase> cases;
    for (const testing_support::ScreenShape& shape : testing_support::SCREEN_SHAPES)
        for (int stage = 1; stage <= 3; ++stage)
            for (int size = 4; size <= 16; ++size)
                cases.push_back({shape, stage, static_cast<float>(size)});
    return cases;
}

class Framing : public FramingTest, public ::testing::WithParamInterface<FramingCase> {
protected:
    Framing() { UseShape(GetParam().shape); }
};

// The checks that hold at the default zoom, on every screen shape.
class FramingOnShape : public FramingTest, public ::testing::WithParamInterface<testing_support::ScreenShape> {
protected:
    FramingOnShape() { UseShape(GetParam()); }
};

std::string ShapeName(const ::testing::TestParamInfo<testing_support::ScreenShape>& info) { return info.param.name; }

std::string DescribeArea(const CameraCtrl& c)
{
    std::ostringstream out;
    out << "area x " << c.PanRangeX().x << ".." << c.PanRangeX().y << " z " << c.area.z << ".." << c.area.w << " ("
        << c.maxZ << " at the right)";
    return out.str();
}

// Zoomed in far enough, a processing machine or a product line is larger than the open view: no place of it
// would show it whole there, so only what fits is held to the rule; from the default zoom out everything fits.
TEST_P(Framing, EveryMachineAndBuyButtonOfTheStageCanBePannedIntoFullView)
{
    const FramingCase c = GetParam();
    BuyThrough(c.stage - 1);
    SetSize(c.size);
    const engine::Rect open = OpenView();
    for (const Target& t : TargetsWhileBuyingStage(c.stage)) {
        SetSize(c.size);   // the unlocks refresh the area at the current size; keep it explicit
        if (c.size >= Ctrl().defaultOrthsize) {
            EXPECT_TRUE(Fits(t.rect, open)) << t.name << " at " << Describe(t.rect) << " in " << Describe(open);
        }
        if (!Fits(t.rect, open))
            continue;
        EXPECT_TRUE(Reachable(Camera(), Ctrl(), t, open))
            << t.name << " at " << Describe(t.rect) << " seen from (" << t.from.x << ", " << t.from.z << "); "
            << DescribeArea(Ctrl());
    }
}

TEST_P(Framing, NoPanPositionShowsMuchBareGround)
{
    const FramingCase c = GetParam();
    BuyThrough(c.stage);
    SetSize(c.size);
    const input::Area a = Ctrl().area;
    const engine::Vec2 range = Ctrl().PanRangeX();
    for (const float u : {0.0f, 0.5f, 1.0f})
        for (const float v : {0.0f, 0.5f, 1.0f}) {
            const float x = range.x + (range.y - range.x) * u;
            const float z = a.z + (std::max(a.z, UpperZ(Ctrl(), x)) - a.z) * v;
            PlaceCamera({x, Ctrl().defaultPos.y, z});
            EXPECT_LE(EmptyGroundShare(), EMPTY_GROUND_LIMIT) << "camera at (" << x << ", " << z << ")";
        }
}

// A hall at a glance: all its shown machines and buy buttons at once, wherever they fit the open view together.
TEST_P(Framing, EveryHallCanBePannedIntoFullViewWhereItFits)
{
    const FramingCase c = GetParam();
    BuyThrough(c.stage - 1);
    for (model::BaseMachineInfo* machine : StageMachines(c.stage)) {
        machine->Unlock();
        CloseTheNewProductWindows();
        SetSize(c.size);
        const engine::Rect open = OpenView();
        for (const MachineType hall :
             {MachineType::EggProcessing, MachineType::EggWhiteProduct, MachineType::EggYolkProduct}) {
            const auto rect = HallRect(hall);
            if (!rect)
                continue;
            const std::string name = std::string(model::ToString(hall)) + " hall";
            if (c.size >= Ctrl().defaultOrthsize) {
                EXPECT_TRUE(Fits(*rect, open)) << name << " at " << Describe(*rect) << " in " << Describe(open);
            }
            if (Fits(*rect, open)) {
                EXPECT_TRUE(Reachable(Camera(), Ctrl(), {name, *rect, Camera().transform().Position()}, open))
                    << name << " at " << Describe(*rect) << " after buying " << model::ToString(machine->machineType)
                    << " " << machine->ID << "; " << DescribeArea(Ctrl());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShapesStagesAndZoomSteps, Framing, ::testing::ValuesIn(AllShapesStagesAndSizes()),
                         FramingName);

// The factory as it grows: new; the first processing machine bought on a new farm; the first product line
// bought as well; the egg line and the processing hall complete; everything bought.
enum class Growth { Fresh, ProcessingOpened, LinesOpened, ProcessingBought, LinesBought };

struct GrowthStep {
    Growth growth;
    const char* name;
    // The zoom step from which every pan position shows a machine or a buy button. Closer in, the pan area
    // reaches where nothing can stand: at the default zoom the area's west edge (x -26) lies 14.5 units west of
    // the default camera, and a view from its upper half meets none of the default view, which must hold the
    // first roost and arm and the buy buttons beside them; its south-west corner looks over the farm south of
    // the chicken line's entry, and the roosts stand north of it, where their chickens walk south onto the line.
    int everyPositionShowsFrom;
};

constexpr GrowthStep GROWTH_STEPS[] = {
    {Growth::Fresh, "Fresh", 15},
    {Growth::ProcessingOpened, "ProcessingOpened", 15},
    {Growth::LinesOpened, "LinesOpened", 15},
    {Growth::ProcessingBought, "ProcessingBought", 14},
    {Growth::LinesBought, "LinesBought", 14},
};

struct PanCase {
    testing_support::ScreenShape shape;
    GrowthStep step;
    float size;
};

std::string PanCaseName(const ::testing::TestParamInfo<PanCase>& info)
{
    return info.param.shape.name + info.param.step.name + "Size" + std::to_string(static_cast<int>(info.param.size));
}

std::vector<PanCase> ShapesGrowthAndOuterZoomSteps()
{
    std::vector<PanCase> cases;
    for (const testing_support::ScreenShape& shape : testing_support::SCREEN_SHAPES)
        for (const GrowthStep& step : GROWTH_STEPS)
            for (int size = step.everyPositionShowsFrom; size <= static_cast<int>(CameraCtrl::CAMERA_MAX_ORTHSIZE);
                 ++size)
                cases.push_back({shape, step, static_cast<float>(size)});
    return cases;
}

class PanPositions : public FramingTest, public ::testing::WithParamInterface<PanCase> {
protected:
    PanPositions() { UseShape(GetParam().shape); }

    void Grow(Growth growth)
    {
        auto& f = Factory();
        switch (growth) {
        case Growth::Fresh:
            return;
        case Growth::ProcessingOpened:
            f.EggProcessingDic().at(1).Unlock();
            break;
        case Growth::LinesOpened:
            f.EggProcessingDic().at(1).Unlock();
            f.EggWhiteDic().at(EggWhiteProductType::ProteinPowder).Unlock();
            break;
        case Growth::ProcessingBought:
            BuyThrough(2);
            return;
        case Growth::LinesBought:
            BuyThrough(3);
            return;
        }
        CloseTheNewProductWindows();
    }
};

TEST_P(PanPositions, EveryOneShowsAMachineOrABuyButton)
{
    const PanCase c = GetParam();
    Grow(c.step.growth);
    SetSize(c.size);
    std::ostringstream empty;
    for (const engine::Vec3& at : EmptyPanPositions())
        empty << " (" << at.x << ", " << at.z << ")";
    EXPECT_EQ(empty.str(), "") << "camera positions that show no machine and no buy button; " << DescribeArea(Ctrl());
}

INSTANTIATE_TEST_SUITE_P(ShapesGrowthAndZoomSteps, PanPositions, ::testing::ValuesIn(ShapesGrowthAndOuterZoomSteps()),
                         PanCaseName);

TEST_P(FramingOnShape, TheDefaultViewShowsTheFirstRoostAndArmAndTheNextBuyButtons)
{
    PlaceCamera(Ctrl().defaultPos);
    SetSize(Ctrl().defaultOrthsize);
    EXPECT_TRUE(InFullView(MachineType::HenRoost, 1, false));
    EXPECT_TRUE(InFullView(MachineType::CollectArm, 1, false));
    EXPECT_TRUE(InFullView(MachineType::HenRoost, 2, true));
    EXPECT_TRUE(InFullView(MachineType::CollectArm, 2, true));
    EXPECT_LE(EmptyGroundShare(), EMPTY_GROUND_LIMIT);
}

TEST_P(FramingOnShape, AHorizontalDragMovesTheSceneHorizontallyWithTheFinger)
{
    BuyThrough(3);
    const engine::Vec2 range = Ctrl().PanRangeX();
    const engine::Vec3 middle{(range.x + range.y) / 2, Ctrl().defaultPos.y, Ctrl().area.z + 5.0f};
    PlaceCamera(middle);
    const engine::Vec3 mark = view->collectArmViewDic.at(1)->transform().Position();
    const float d = 200.0f * std::min(ScreenW(), ScreenH()) / 750.0f;   // 200 pixels on the reference screen
    for (const engine::Vec2 by : {engine::Vec2{d, 0.0f}, engine::Vec2{-d, 0.0f}, engine::Vec2{0.0f, d}}) {
        PlaceCamera(middle);
        const engine::Vec3 before = Camera().WorldToScreenPoint(mark);
        const engine::Vec2 from{ScreenW() / 2.0f, ScreenH() * 0.375f};
        // The scene tests step the world only; input frames begin here.
        auto frame = [&] {
            engine::InputFeed::BeginFrame();
            Step();
        };
        engine::InputFeed::MouseMove(from);
        engine::InputFeed::MouseDown(0, from);
        frame();
        for (int i = 1; i <= 10; ++i) {
            engine::InputFeed::MouseMove(from + by * (static_cast<float>(i) / 10.0f));
            frame();
        }
        engine::InputFeed::MouseUp(0, from + by);
        frame();
        StepSeconds(1.0);
        const engine::Vec3 after = Camera().WorldToScreenPoint(mark);
        const engine::Vec2 moved{after.x - before.x, after.y - before.y};
        // The scene follows the finger: along the drag, and not across it.
        EXPECT_GT(moved.x * by.x + moved.y * by.y, 0.5f * d * d * 0.5f) << by.x << ", " << by.y;
        EXPECT_NEAR(moved.x * by.y - moved.y * by.x, 0.0f, 0.02f * d * d) << by.x << ", " << by.y;
    }
}

TEST_P(FramingOnShape, TheTutorialFollowKeepsTheEggInViewAndEndsInsideTheAreaWithTheStartInSight)
{
    tutorial::TutorialMgr::Instance().SetTutorialID(0);
    PlaceCamera(Ctrl().defaultPos);
    ReleaseChickens();
    int followedFrames = 0, eggOffScreen = 0;
    const bool ended = StepUntil([&] {
        if (Ctrl().IsFollow())
            if (const engine::Transform* egg = Ctrl().Target()) {
                ++followedFrames;
                const engine::Vec3 p = Camera().WorldToScreenPoint(egg->Position());
                if (p.x < 0 || p.y < 0 || p.x > ScreenW() || p.y > ScreenH())
                    ++eggOffScreen;
            }
        return tutorial::TutorialMgr::Instance().TutorialID() > 0;
    }, 120.0);
    ASSERT_TRUE(ended);
    EXPECT_GT(followedFrames, 0);
    EXPECT_EQ(eggOffScreen, 0);
    StepSeconds(1.0);
    const engine::Vec3 end = Ctrl().targetPos;
    const engine::Vec3 clamped = Ctrl().ClampToArea(end);
    EXPECT_NEAR(end.x, clamped.x, 0.01f);
    EXPECT_NEAR(end.z, clamped.z, 0.01f);
    const auto box = engine::ShapeScreenBounds(Camera(), view->eggBox->transform());
    const auto car = engine::ShapeScreenBounds(Camera(), view->eggCar.car->transform());
    ASSERT_TRUE(box && car);
    EXPECT_TRUE(FullyOnScreen(*box)) << Describe(*box);
    EXPECT_TRUE(FullyOnScreen(*car)) << Describe(*car);
    EXPECT_TRUE(InFullView(MachineType::HenRoost, 1, false) || InFullView(MachineType::CollectArm, 1, false));
    EXPECT_TRUE(InFullView(MachineType::HenRoost, 2, true) || InFullView(MachineType::CollectArm, 2, true));
}

INSTANTIATE_TEST_SUITE_P(Shapes, FramingOnShape, ::testing::ValuesIn(testing_support::SCREEN_SHAPES), ShapeName);

// Every car's whole trip, sampled each frame, against every shape of every machine with all of them bought.
TEST_F(FramingTest, NoCarCrossesAMachineOnItsTrip)
{
    BuyThrough(3);
    std::vector<engine::GroundBox> machines;
    auto isCar = [](const engine::Transform& n) { return n.gameObject->GetComponent<scene::CarProxy>() != nullptr; };
    for (const MachineViewEntry& e : MachineViewsOf(*view)) {
        const auto boxes = engine::ShapeGroundBoxes(e.view->machine->transform, isCar);
        machines.insert(machines.end(), boxes.begin(), boxes.end());
    }
    std::vector<std::pair<std::string, scene::CarProxy*>> cars{
        {"egg car", view->eggCar.car}, {"white hall car", view->white.car.car},
        {"yolk hall car", view->yolk.car.car}};
    for (auto& [id, processing] : view->eggProcessingViewDic) {
        cars.push_back({"processing " + std::to_string(id) + " white car", processing->white.car.car});
        cars.push_back({"processing " + std::to_string(id) + " yolk car", processing->yolk.car.car});
    }
    for (auto& [name, car] : cars) {
        ASSERT_NE(car, nullptr) << name;
        car->gameObject->SetActive(true);
        car->SaleBox();
        int crossings = 0;
        StepUntil([&] {
            if (const auto body = engine::ShapeGroundBox(car->transform()))
                for (const engine::GroundBox& m : machines)
                    if (body->Overlaps(m))
                        ++crossings;
            return car->canAddBox;
        }, 60.0);
        EXPECT_TRUE(car->canAddBox) << name << " is not back";
        EXPECT_EQ(crossings, 0) << name;
    }
}

}  // namespace

}  // namespace scene_tests
