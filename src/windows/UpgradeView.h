#pragma once

#include <memory>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}

namespace model {
class UpgradeData;
}

namespace windows {

// One row of an upgrade window: an attribute's icon, its current and next value, the price with the buy
// button and, after a paid purchase, the offer of one free level for a rewarded advertisement when the
// player cannot afford the next one. The row object belongs to the window's template; the view is made once
// per row and is reused for whatever attribute the window shows next.
class UpgradeView {
public:
    // x of the current value, added to its place in the row's template (ending a gap before the arrow): there,
    // right-aligned, below the cap; at the cap alone, centred on where the arrow was.
    static constexpr float CUR_PROFIT_X_MAX = 75.5f;
    static constexpr float CUR_PROFIT_X = 0.0f;
    // The free level is offered only while it costs less than this many seconds of total income.
    static constexpr double FREE_OFFER_INCOME_SECONDS = 300.0;

    explicit UpgradeView(engine::GameObject* row);
    UpgradeView(const UpgradeView&) = delete;
    UpgradeView& operator=(const UpgradeView&) = delete;

    void SetData(model::UpgradeData* upgradeData);
    void ClearData();
    void Refresh();

    void OnBtnUpgradeClick();
    void OnBtnADClick();
    void SuccessAD();

    engine::GameObject* const ItemGO;
    engine::Transform* const Trans;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtCurProfit = nullptr;
    engine::Text* txtAddProfit = nullptr;
    engine::Image* imgArrow = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Image* imgLack = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Button* btnAD = nullptr;
    model::UpgradeData* data = nullptr;
    bool canUpgrade = false;
    bool isMax = false;
    bool canFree = false;

private:
    void RefreshCost();
    void RefreshAdButton();
    void RefreshProfit();

    // Tells a pending advertisement's done action whether this row still lives: the game's windows live as
    // long as the process, but a world that is torn down takes its windows with it.
    std::shared_ptr<UpgradeView*> alive;
};

}  // namespace windows
