// FactoryView's flows through the processing hall and the two product halls: eggs into the processing
// machines in turn, plates, bowls and jars of each machine, jars through a hall's tube to its lines, batches of
// three into a line's machine, and products out to the packer and into the line's product box.
#include "scene/FactoryView.h"

#include "app/ToolMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "model/EggProcessingInfo.h"
#include "scene/BaseMachineView.h"
#include "scene/BoxProxy.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "scene/MachineParts.h"
#include "scene/ProductView.h"

#include <algorithm>
#include <string>

namespace scene {

namespace {

// Puts `item` on `node`'s world pose, and lets `node` (the machine's own copy of the item) grow back in place.
void StartFrom(ProductView& item, engine::Transform* node)
{
    if (!node)
        return;
    node->SetLocalScale(engine::Vec3::Zero());
    engine::Tweens::Scale(*node, 1.0f, 0.3f);
    item.transform().SetPosition(node->Position());
    item.transform().SetEulerAngles(node->EulerAngles());
}

// A random spread along x, so the texts of jars credited one after another do not cover each other.
engine::Vec3 EarnSpread() { return engine::Vec3{engine::Random::Range(-0.5f, 0.5f), 0.0f, 0.0f}; }

}  // namespace

// A machine whose node the template lacks counts as locked; when machine 1 lacks its node, the first bought
// machine that has one takes its turns.
EggProcessingView* FactoryView::GetAddEggProcessingView()
{
    EggProcessingView* chosen = ProcessingViewOrNull(eggProcessingIndex);
    eggProcessingIndex += 1;
    if (eggProcessingIndex >= 4)
        eggProcessingIndex = 1;
    if (chosen && chosen->Info && chosen->Info->IsUnlock())
        return chosen;
    eggProcessingIndex = 1;
    EggProcessingView* first = ProcessingViewOrNull(1);
    return first ? first : FirstBought(eggProcessingViewDic);
}

void FactoryView::EggToEggProcessing(ProductView* egg)
{
    EggProcessingView* view = GetAddEggProcessingView();
    if (!view) {
        RecycleProductView(egg);   // no bought processing machine in the template to take it
        return;
    }
    egg->ToTarget(view->GetEnterPath(egg->transform().Position()), [view, egg] { view->AddEgg(egg); });
}

EggProcessingView* FactoryView::ProcessingViewOrNull(int id) const
{
    return ViewOrNull(eggProcessingViewDic, id);
}

void FactoryView::StartCatchEgg(int machineID)
{
    if (EggProcessingView* view = ProcessingViewOrNull(machineID))
        view->CatchEgg();
}

void FactoryView::StartProcessingEgg(int machineID)
{
    if (EggProcessingView* view = ProcessingViewOrNull(machineID))
        view->ProcessingEgg();
}

void FactoryView::AddPlate(int id)
{
    EggProcessingView* view = ProcessingViewOrNull(id);
    if (!view) {
        engine::LogError("FactoryView.AddPlate: no egg processing view " + std::to_string(id) + " in the factory template");
        return;
    }
    ProductView* item = GetProductView("plateProcess");
    if (!item)
        return;
    StartFrom(*item, view->startPlate);
    item->ToTarget(view->GetPlatePath(), [view, item] { view->AddPlate(item); });
}

void FactoryView::SendBowl(ProductHall& hall, int id)
{
    EggProcessingView* view = ProcessingViewOrNull(id);
    if (!view) {
        engine::LogError("FactoryView: no egg processing view " + std::to_string(id) + " for a bowl");
        return;
    }
    ProductView* bowl = GetProductView(hall.bowlName);
    if (!bowl)
        return;
    const EggProcessingView::JarOutput& output = view->*hall.output;
    StartFrom(*bowl, output.bowl);
    bowl->ToTarget(view->GetBowlPath(output), [this, &hall, id, bowl] {
        SendJar(hall, id);
        RecycleProductView(bowl);
    });
}

// The door of a product hall stands exactly when its first line is bought; it is tested again on arrival, so a
// jar already on its way to the machine's own box goes on to a product line once the hall opens.
void FactoryView::SendJar(ProductHall& hall, int id)
{
    EggProcessingView* view = ProcessingViewOrNull(id);
    if (!view)
        return;
    ProductView* jar = GetProductView(hall.jarName);
    if (!jar)
        return;
    EggProcessingView::JarOutput& output = view->*hall.output;
    view->PlayJarAnim(output);
    jar->transform().SetPosition(PositionOf(output.jarPoint));
    const ItemPath path = hall.IsOpen() ? GetJarPath(hall, id) : view->GetOwnBoxPath(output);
    jar->ToTarget(path, [this, &hall, view, &output, jar] {
        if (hall.IsOpen()) {
            JarToProductLine(hall, jar);
            return;
        }
        view->AddJar(output);
        AddCoin(JAR_EARN, PositionOf(output.endPoint) + engine::Vec3{0.0f, 1.0f, 0.0f} + EarnSpread());
        RecycleProductView(jar);
    });
}

ItemPath FactoryView::GetJarPath(const ProductHall& hall, int id) const
{
    const EggProcessingView* view = ProcessingViewOrNull(id);
    const engine::Vec3 start = view ? PositionOf((view->*hall.output).tubeStart) : engine::Vec3::Zero();
    const engine::Vec3 tube = PositionOf(hall.tubePoint);
    return {start, {tube.x, tube.y, start.z}, tube, PositionOf(hall.tubeEndPoint)};
}

EggWhiteProductView* FactoryView::GetAddEggWhiteProductView()
{
    return static_cast<EggWhiteProductView*>(white.ChooseLine());
}

EggYolkProductView* FactoryView::GetAddEggYolkProductView()
{
    return static_cast<EggYolkProductView*>(yolk.ChooseLine());
}

void FactoryView::JarToProductLine(ProductHall& hall, ProductView* jar)
{
    ProductLine* line = hall.ChooseLine();
    if (!line) {
        RecycleProductView(jar);   // no bought line in the template to take it
        return;
    }
    jar->ToTarget(line->GetEnterPath(jar->transform().Position()), [line, jar] { line->TakeJar(jar); });
}

namespace {

// The three jars leave the rack from the jar box that holds it and enter the line's machine.
void CarryJarsIn(FactoryView& factory, ProductLine& line, ProductView& batch)
{
    const std::vector<engine::GameObject*>& rack = line.jarList;
    if (!rack.empty()) {
        const int last = static_cast<int>(rack.size()) - 1;
        const size_t place = static_cast<size_t>(std::clamp(line.JarsOnRack(), 0, last));
        const engine::Transform* holder = rack[place]->transform.Parent();
        if (holder && holder->Parent())
            holder = holder->Parent();
        if (holder) {
            batch.transform().SetPosition(holder->Position());
            batch.transform().SetEulerAngles(holder->EulerAngles());
        }
    }
    ProductView* item = &batch;
    ProductLine* l = &line;
    item->ToTarget({item->transform().Position(), PositionOf(line.machinePoint)}, [&factory, l, item] {
        l->AddProductCount();
        l->PlayAct();
        factory.RecycleProductView(item);
    });
}

float ProductDelay(float profitSpeed) { return 0.25f / (profitSpeed > 0.0f ? profitSpeed : 1.0f); }

}  // namespace

void FactoryView::ProcessingJar(ProductHall& hall, int type)
{
    ProductLine* line = hall.LineOrNull(type);
    if (!line || !line->MachineInfo())
        return;
    ProductView* batch = GetProductView(hall.batchName);
    line->RefreshRack();
    if (!batch) {
        line->AddProductCount();   // the machine still makes its product without the moving box
        return;
    }
    CarryJarsIn(*this, *line, *batch);
}

// A product leaves the line's machine after the packing delay and rides to the packer, where it is packed.
void FactoryView::AddProduct(ProductHall& hall, int type)
{
    ProductLine* line = hall.LineOrNull(type);
    if (!line || !line->MachineInfo())
        return;
    line->PlayProductAnim();
    ProductView* product = GetProductView(line->ProductName());
    if (!product)
        return;
    const engine::Vec3 from = PositionOf(line->machinePoint);
    product->transform().SetPosition(from);
    app::ToolMgr::Instance().DelayCallBack([this, &hall, product, from, type] {
        product->ToTarget({from, from + engine::Vec3::Right() * 3.6f}, [this, &hall, product, type] {
            AddProductPack(hall, type);
            RecycleProductView(product);
        });
    }, ProductDelay(line->ProfitSpeed()));
}

// The packed product rides from the packer into the line's product box, and the line's price is credited.
void FactoryView::AddProductPack(ProductHall& hall, int type)
{
    ProductLine* line = hall.LineOrNull(type);
    if (!line)
        return;
    packName.assign(line->ProductName());
    packName += "Pack";
    ProductView* pack = GetProductView(packName);
    line->PlayPackAnim();
    if (!pack)
        return;
    const engine::Vec3 m = PositionOf(line->machinePoint);
    const engine::Vec3 packer = (hall.packFromLineNode ? line->transform().Position() : m) + engine::Vec3::Right() * 3.6f;
    pack->transform().SetPosition(packer);
    pack->ToTarget({m + engine::Vec3::Right() * 3.6f, m + engine::Vec3::Right() * 6.0f}, [this, line, pack] {
        line->AddProductBox();
        if (line->MachineInfo())
            AddCoin(line->Price(), PositionOf(line->productJarBox ? &line->productJarBox->transform() : nullptr)
                                       + engine::Vec3{0.0f, 1.0f, 0.0f} + EarnSpread());
        RecycleProductView(pack);
    });
}

}  // namespace scene
