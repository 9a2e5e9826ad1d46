#pragma once

#include "model/MachineType.h"
#include "ui/BaseWindowWrapper.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace windows {

// Announces a newly unlocked product line (and the first egg processing machine): the product's pack, its
// name and what one product sells for. Its OK button closes it and asks for an interstitial advertisement.
class NewProductWindow : public ui::BaseWindowWrapper<NewProductWindow> {
public:
    engine::Button* btnOK = nullptr;
    engine::Text* txtReward = nullptr;
    // Every child of "Root/Model" by name.
    std::map<std::string, engine::GameObject*, std::less<>> modelDic;
    engine::Text* txtTitle = nullptr;

    void InitCtrl() override;
    void InitMsg() override;

    // Shows exactly the model named `name` (none for a name that is not there).
    void RefreshModel(std::string_view name);
    // Lines show their own current sale price; anything else shows the jar with `price`.
    void OpenWindow(model::MachineType type, int id, double price);
    void OnBtnOKClick();
};

}  // namespace windows
