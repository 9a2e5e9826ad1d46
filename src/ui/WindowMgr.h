#pragma once

#include "app/Singleton.h"
#include "engine/core/TypeName.h"
#include "ui/MaskItemView.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace ui {

class BaseWindow;

// Makes, opens, closes and groups windows by name. A window's name is its class's bare name; its template
// is "ui/Win_" + name and its scene object "Win_" + name. Windows are made on first use and never destroyed;
// a name whose template is missing is tried once.
class WindowMgr : public app::Singleton<WindowMgr> {
public:
    void Init() {}
    void Clear();

    template <class T>
    void OpenWindow()
    {
        OpenWindow(std::string(engine::BareTypeName<T>()));
    }
    template <class T>
    void CloseWindow()
    {
        CloseWindow(std::string(engine::BareTypeName<T>()));
    }
    void OpenWindow(const std::string& name);
    void CloseWindow(const std::string& winName);
    void CloseGroupWindow(int group);
    BaseWindow* GetWindow(const std::string& name);
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow& window);
    MaskItemView* GetMaskView(engine::Transform& window);

    const std::vector<std::string>& OpenList() const { return openList; }
    bool IsOpen(std::string_view name) const;
    // Every window made so far, by name (null for names whose template is missing).
    const std::map<std::string, BaseWindow*, std::less<>>& AllWindows() const { return allList; }

private:
    std::map<std::string, BaseWindow*, std::less<>> allList;
    std::vector<std::string> openList;
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;
};

}  // namespace ui
