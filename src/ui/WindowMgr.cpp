/*
 * Creates windows by name on first request, keeps them for reuse, and opens and closes them.
 * allList maps names to the windows made, while openList holds the names now open, in opening
 * order. Opening and closing both go through GetWindow, update openList, then hand over to the
 * window's own DoOpen or DoClose. Dimming masks come from a separate pool that grows when no mask
 * is free.
 */
#include "ui/WindowMgr.h"

#include "app/LocalAssetMgr.h"
#include "app/SoundCues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "ui/BaseWindow.h"
#include "ui/MaskItemView.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"

#include <algorithm>

namespace ui {

void WindowMgr::Clear()
{
    // Only the two lists are emptied: no window is destroyed here, and the mask pool keeps its
    // items.
    allList.clear();
    openList.clear();
}

bool WindowMgr::IsOpen(std::string_view name) const
{
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}

BaseWindow* WindowMgr::GetWindow(const std::string& name)
{
    if (const auto it = allList.find(name); it != allList.end())
        return it->second;
    BaseWindow* window = InstantiateWin(name);
    // A failure is stored as null too, so the template is not tried again until Clear.
    allList.emplace(name, window);
    return window;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName)
{
    const nlohmann::json* prefab = app::LocalAssetMgr::Instance().Load_UI(winName);
    if (!prefab) {
        engine::LogError("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    // Templates are stored active, so the copy wakes up (and binds its widgets) while it is made.
    engine::GameObject* copy = engine::Template::Instantiate(*prefab, nullptr);
    if (!copy) {
        engine::LogError("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    copy->name = "Win_" + winName;
    copy->SetActive(false);
    BaseWindow* window = copy->GetComponent<BaseWindow>();
    if (!window) {
        engine::LogError("预制上没有挂对应的脚本:" + winName);
        return nullptr;
    }
    // Set before parenting, whose error message uses the name.
    window->windowName = winName;
    WinSetParent(*window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow& window)
{
    if (UIRootTwoD* root = UIRootTwoD::Instance())
        root->SortWindow(window.transform(), window.windowInfo()->windowType);
    else
        engine::LogError("No UI root for window " + window.WindowName());
}

void WindowMgr::OpenWindow(const std::string& name)
{
    BaseWindow* window = GetWindow(name);
    if (!window) {
        engine::LogError("open window fail window is null " + name);
        return;
    }
    if (window->hasOpen)
        return;   // an open window is neither re-opened nor brought to the front
    // Runs before this name joins openList, so the pass over the group meets only the other
    // windows.
    if (const int group = window->windowInfo()->group; group != 0)
        CloseGroupWindow(group);
    openList.push_back(name);
    window->transform().SetAsLastSibling();
    window->DoOpen();
    if (window->windowInfo()->windowType == WindowType::Modal)
        app::PlayCue(app::Cue::WindowOpen);
}

void WindowMgr::CloseWindow(const std::string& winName)
{
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        engine::LogError("open window fail window is null " + winName);
        return;
    }
    // A window that GetWindow has only just made ends here too, since hasOpen starts as false.
    if (!window->hasOpen)
        return;
    // The name leaves the list before the close starts, so IsOpen is already false during the
    // close animation.
    if (const auto it = std::find(openList.begin(), openList.end(), winName); it != openList.end())
        openList.erase(it);
    window->DoClose(true);
    if (window->windowInfo()->windowType == WindowType::Modal)
        app::PlayCue(app::Cue::WindowClose);
}

void WindowMgr::CloseGroupWindow(int group)
{
    // Closing a window erases its name from openList, which would break a loop running over that
    // list, hence the copy.
    const std::vector<std::string> names = openList;
    for (const std::string& name : names) {
        BaseWindow* window = GetWindow(name);
        if (window && window->windowInfo()->group == group)
            window->CloseWindow();
    }
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform& window)
{
    MaskItemView* view = nullptr;
    for (const auto& m : maskItemViewList)
        if (m->State == UIMaskState::None) {
            view = m.get();
            break;
        }
    if (!view) {
        const nlohmann::json* prefab = app::LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        engine::GameObject* copy = prefab ? engine::Template::Instantiate(*prefab, nullptr) : nullptr;
        if (!copy)
            return nullptr;
        // The pool owns the view through a unique_ptr, so a pointer handed out earlier stays valid
        // when the vector grows.
        maskItemViewList.push_back(std::make_unique<MaskItemView>(copy));
        view = maskItemViewList.back().get();
    }
    // This also marks the mask as in use, so the next request skips it until ClearData frees it.
    view->SetData(window);
    return view;
}

}  // namespace ui
