#pragma once

#include "app/BroadcastCallBack.h"
#include "app/SendType.h"
#include "engine/core/ObjectId.h"

#include <variant>
#include <vector>

namespace engine {
class Component;
class World;
}

namespace app {

// What an object has registered, undone from one list: bus handlers and button click listeners. Add registers
// at once and records; Clear undoes every record in the order they were added, and the destructor clears.
// The bus keeps its own delivery rules: a Clear during a delivery is an unregistration like any other.
// A button is held weakly, through its object in the current world: a button that has gone first (or whose
// world is no longer the current one) is passed over.
//
//     subs.Add<&MainWindow::OnGoldChange>(SendType::GoldChange, this);
//     subs.Add<&MainWindow::OnBtnCollectClick>(btnCollect, this);   // a null button adds nothing
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <auto Method, class T>
    void Add(SendType type, T* target)
    {
        AddHandler(type, BroadcastCallBack::Bind<Method>(target));
    }

    // Button is engine::Button (a parameter only so that this header needs no UI widget).
    template <auto Method, class T, class Button>
    void Add(Button* button, T* target)
    {
        if (!button)
            return;
        button->onClick.template AddListener<Method>(target);
        engine::Component* component = button;
        records.push_back(ClickRecord{component, WorldOf(*component), ObjectOf(*component), target,
                                      [](engine::Component* c, void* t) {
                                          static_cast<Button*>(c)->onClick.template RemoveListener<Method>(
                                              static_cast<T*>(t));
                                      }});
    }

    void Clear();
    size_t Count() const { return records.size(); }

private:
    struct BusRecord {
        SendType type;
        BroadcastCallBack handler;
    };
    struct ClickRecord {
        engine::Component* button;   // compared, and used only once its object is known to be there
        const engine::World* world;
        engine::ObjectId object;
        void* target;
        void (*remove)(engine::Component* button, void* target);
    };

    void AddHandler(SendType type, const BroadcastCallBack& handler);
    static const engine::World* WorldOf(const engine::Component& button);
    static engine::ObjectId ObjectOf(const engine::Component& button);
    static bool IsAlive(const ClickRecord& record);

    std::vector<std::variant<BusRecord, ClickRecord>> records;
};

}  // namespace app
