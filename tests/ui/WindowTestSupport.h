#pragma once

#include "engine/io/Assets.h"
#include "support/GameTest.h"
#include "ui/BaseWindowWrapper.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ui_test {

// Every step a probe window goes through, as "Name.Step".
std::vector<std::string>& Calls();

// A window that records its protocol steps.
class ProbeWindow : public ui::BaseWindow {
public:
    void InitCtrl() override { Record("InitCtrl"); }
    void OnPreOpen() override { Record("OnPreOpen"); }
    void InitMsg() override { Record("InitMsg"); }
    void OnEnable() override { Record("Activate"); }
    void OnOpen() override { Record("OnOpen"); }
    void ClearMsg() override { Record("ClearMsg"); }
    void OnPreClose() override { Record("OnPreClose"); }
    void OnClose() override
    {
        Record("OnClose");
        BaseWindow::OnClose();
    }
    void OnDisable() override { Record("Deactivate"); }

private:
    void Record(const char* step) { Calls().push_back(gameObject->name + "." + step); }
};

// A fresh assets folder with the UI root scene, the close and mask prefabs and probe windows made on demand.
class WindowTest : public testing_support::GameTest {
protected:
    WindowTest();
    ~WindowTest() override;

    // Writes "ui/Win_<name>.json": a ProbeWindow with the given WindowInfo fields (a JSON object text).
    void AddWindow(const std::string& name, const std::string& info = "{}", const std::string& extra = "");
    void WriteAsset(const std::string& path, const std::string& text);
    engine::Transform* Panel(const char* name);

    std::filesystem::path root;
};

}  // namespace ui_test
