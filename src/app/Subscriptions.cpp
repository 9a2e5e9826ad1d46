#include "app/Subscriptions.h"

#include "app/Send.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

namespace app {

void Subscriptions::AddHandler(SendType type, const BroadcastCallBack& handler)
{
    Send::RegisterMsg(type, handler);
    records.push_back(BusRecord{type, handler});
}

void Subscriptions::Clear()
{
    // Taken out first, so the list is empty (and ready for new Adds) whatever an unregistration runs into.
    const auto undo = std::exchange(records, {});
    for (const auto& record : undo) {
        if (const auto* bus = std::get_if<BusRecord>(&record)) {
            // A singleton reset may have taken the bus away first; there is nothing left to undo then.
            if (Send::Exists())
                Send::UnregisterMsg(bus->type, bus->handler);
        } else if (const auto& click = std::get<ClickRecord>(record); IsAlive(click)) {
            click.remove(click.button, click.target);
        }
    }
}

const engine::World* Subscriptions::WorldOf(const engine::Component& button) { return &button.GetWorld(); }

engine::ObjectId Subscriptions::ObjectOf(const engine::Component& button) { return button.gameObject->Id(); }

bool Subscriptions::IsAlive(const ClickRecord& record)
{
    // Only the weak id is read until the button is known to be there: its memory may be gone.
    const engine::World* world = engine::World::CurrentOrNull();
    if (!world || world != record.world)
        return false;
    const engine::GameObject* owner = world->Resolve(record.object);
    if (!owner)
        return false;
    const auto& components = owner->Components();
    return std::any_of(components.begin(), components.end(), [&](const auto& c) { return c.get() == record.button; });
}

}  // namespace app
