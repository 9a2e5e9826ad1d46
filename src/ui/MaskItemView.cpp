#include "ui/MaskItemView.h"

namespace ui {

void MaskItemView::SetData(engine::Transform& window)
{
    ItemGO->layer = window.gameObject->layer;
    ItemGO->name = "Mask";
    ItemGO->transform.SetParent(window.Parent(), false);
    // The mask takes the window's place and the window moves one up, so the mask draws right behind it.
    const int index = window.GetSiblingIndex();
    ItemGO->transform.SetSiblingIndex(index);
    window.SetSiblingIndex(index + 1);
    State = UIMaskState::Use;
    ItemGO->SetActive(true);
}

void MaskItemView::ClearData()
{
    State = UIMaskState::None;
    ItemGO->SetActive(false);
}

}  // namespace ui
