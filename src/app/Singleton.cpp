#include "app/Singleton.h"

namespace app {

namespace {
std::vector<SingletonRegistry::Reset>& Resets()
{
    // Never destroyed: a singleton made while the process exits must still find its list.
    static auto* resets = new std::vector<SingletonRegistry::Reset>();
    return *resets;
}
}  // namespace

void SingletonRegistry::Add(Reset reset) { Resets().push_back(reset); }

void SingletonRegistry::ResetAll()
{
    // A destructor may touch another singleton and re-register it; drain until nothing is left.
    while (!Resets().empty()) {
        auto resets = std::move(Resets());
        Resets().clear();
        for (auto it = resets.rbegin(); it != resets.rend(); ++it)
            (*it)();
    }
}

}  // namespace app
