/*
 * Looks up what to show for an unlocked product, then opens the window on it. OpenWindow searches
 * PRODUCTS by type and id; a match supplies the model name and title and lets LinePrice replace
 * the caller's price, while anything else keeps the jar and the price passed in. RefreshModel then
 * picks the model out of modelDic, which InitCtrl has to fill first.
 */
#include "windows/NewProductWindow.h"

#include "ads/MyAdManager.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/FactoryMgr.h"

namespace windows {

namespace {

// One row per product line. modelName has to equal the name of a child of "Root/Model", since
// RefreshModel compares the names exactly.
struct ProductShown {
    model::MachineType type;
    int id;
    const char* modelName;
    const char* title;
};

// The ids run on across both types, so yolk products start at 4. LinePrice casts them straight to
// the product enums, so they must stay equal to the enum values.
constexpr ProductShown PRODUCTS[] = {
    {model::MachineType::EggWhiteProduct, 1, "ProteinPowderPack", "Protein Powder"},
    {model::MachineType::EggWhiteProduct, 2, "MaskPack", "Mask"},
    {model::MachineType::EggWhiteProduct, 3, "ProteinBarPack", "Protein Bar"},
    {model::MachineType::EggYolkProduct, 4, "MayonnaisePack", "Mayonnaise"},
    {model::MachineType::EggYolkProduct, 5, "EggTartPack", "Egg Tart"},
    {model::MachineType::EggYolkProduct, 6, "CookiePack", "Cookie"},
};

const ProductShown* FindProduct(model::MachineType type, int id)
{
    // Type and id must both match: egg yolk with 5 finds the egg tart, egg white with 5 finds
    // nothing.
    for (const ProductShown& product : PRODUCTS)
        if (product.type == type && product.id == id)
            return &product;
    return nullptr;
}

// The line's current sale price in the current factory; `fallback` when there is no such line.
double LinePrice(model::MachineType type, int id, double fallback)
{
    model::FactoryInfo* factory = model::FactoryMgr::Instance().GetCurFactory();
    if (!factory)
        return fallback;
    // Any type other than egg white is looked up among the yolk lines, so callers pass product
    // types only; OpenWindow ensures it by calling this only after FindProduct has matched.
    if (type == model::MachineType::EggWhiteProduct) {
        const auto line = factory->EggWhiteDic().find(static_cast<model::EggWhiteProductType>(id));
        return line != factory->EggWhiteDic().end() ? line->second.price : fallback;
    }
    const auto line = factory->EggYolkDic().find(static_cast<model::EggYolkProductType>(id));
    return line != factory->EggYolkDic().end() ? line->second.price : fallback;
}

}  // namespace

void NewProductWindow::InitCtrl()
{
    btnOK = app::Util::GetChildControl<engine::Button>(gameObject, "Root/btnOK");
    txtReward = app::Util::GetChildControl<engine::Text>(gameObject, "Root/txtReward");
    if (engine::Transform* models = transform().Find("Root/Model"))
        for (engine::Transform* child : models->Children())
            modelDic.emplace(child->gameObject->name, child->gameObject);
    txtTitle = app::Util::GetChildControl<engine::Text>(gameObject, "Root/title/txtTitle");
    RefreshModel("");
}

void NewProductWindow::InitMsg() { subs.Add<&NewProductWindow::OnBtnOKClick>(btnOK, this); }

void NewProductWindow::RefreshModel(std::string_view name)
{
    for (const auto& [key, go] : modelDic)
        app::Util::SetExpandActive(go, key == name);
}

void NewProductWindow::OpenWindow(model::MachineType type, int id, double price)
{
    const char* modelName = "Jar";
    if (const ProductShown* product = FindProduct(type, id)) {
        modelName = product->modelName;
        if (txtTitle)
            txtTitle->text = product->title;
        price = LinePrice(type, id, price);
    }
    RefreshModel(modelName);
    if (txtReward)
        txtReward->text = "$" + app::ToolMgr::Instance().ACNum(price, false, 3);
    ui::WindowMgr::Instance().OpenWindow<NewProductWindow>();
}

void NewProductWindow::OnBtnOKClick()
{
    // The window is closed before the advertisement is requested, so it does not stay open beneath
    // it.
    ui::WindowMgr::Instance().CloseWindow<NewProductWindow>();
    ads::MyAdManager::ShowInterstitialAD();
}

}  // namespace windows
