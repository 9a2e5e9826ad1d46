// The message bus: a send to 5 handlers with a 3-value payload, as the factory's machines send many per frame.

#include "app/Send.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>


namespace {

// Both casts need the exact stored type, since std::any_cast throws on a mismatch. With the
// payload sent below, each delivery adds 1 + 3 = 4 to the sum.
struct Handler {
    long sum = 0;
    void On(app::Payload p) { sum += std::any_cast<int>(p[0]) + std::any_cast<int>(p[2]); }
};

void SendToFiveHandlers(benchmark::State& state)
{
    Handler handlers[5];
    for (Handler& h : handlers)
        app::Send::RegisterMsg(app::SendType::UpgradeDataChange, app::BroadcastCallBack::Bind<&Handler::On>(&h));
    // Read after the registrations, so that only allocations made by the sends are counted.
    const long before = bench::Allocations();
    for (auto _ : state)
        app::Send::SendMsg(app::SendType::UpgradeDataChange, {1, app::SendType::LangChange, 3});
    const long allocated = bench::Allocations() - before;
    for (Handler& h : handlers) {
        benchmark::DoNotOptimize(h.sum);
        // The handlers live on this function's stack, so their registrations must go before it
        // returns. Binding the same method and address again names the one to remove.
        app::Send::UnregisterMsg(app::SendType::UpgradeDataChange, app::BroadcastCallBack::Bind<&Handler::On>(&h));
    }
    state.counters["allocs/send"] = benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    // Inverted rate: elapsed time divided by deliveries. 1000 sends in 1 ms make 5000 deliveries,
    // so 200 ns each.
    state.counters["ns/delivery"] = benchmark::Counter(static_cast<double>(state.iterations()) * 5.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SendToFiveHandlers);

}  // namespace
