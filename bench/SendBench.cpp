// Bus dispatch cost: a send to four receivers, payload built in the call, as the rules send AddFruit.
#include <benchmark/benchmark.h>

#include "BenchConfig.hpp"

#include <cstdint>

#include "frame/Send.hpp"

namespace {

// Reads the three ints like a board view would and keeps a sum so nothing is optimised away.
struct Sink {
    int64_t total = 0;
    void OnAddFruit(BroadcastPayload& objs) {
        // any_cast throws unless the stored type matches exactly, so the sender has to wrap
        // int32_t values, three of them and in this order.
        total += std::any_cast<int32_t>(objs.at(0)) + std::any_cast<int32_t>(objs.at(1)) +
                 std::any_cast<int32_t>(objs.at(2));
    }
    // The added 1 makes the total change even though the payload is empty.
    void OnEmpty(BroadcastPayload& objs) { total += static_cast<int64_t>(objs.size()) + 1; }
};

// Registers four sinks for its lifetime. Kind and Method are template parameters so that the
// destructor can rebuild the same callbacks to unregister them. The callbacks hold the sinks'
// addresses, so an instance must stay where it was built.
template <SendType Kind, void (Sink::*Method)(BroadcastPayload&)>
class FourReceivers {
public:
    FourReceivers() {
        for (auto& sink : sinks) {
            Send::RegisterMsg(Kind, BroadcastCallBack(&sink, Method));
        }
    }
    ~FourReceivers() {
        for (auto& sink : sinks) {
            Send::UnregisterMsg(Kind, BroadcastCallBack(&sink, Method));
        }
    }
    Sink sinks[4];
};

void BM_SendThreeIntsToFourReceivers(benchmark::State& state) {
    FourReceivers<SendType::AddFruit, &Sink::OnAddFruit> receivers;
    int32_t plate = 0;
    for (auto _ : state) {
        // The payload is built inside the loop, so its cost is part of the figure. The mask cycles
        // the plate through 0 to 15.
        Send::SendMsg(SendType::AddFruit, {std::any(plate), std::any(int32_t{2}), std::any(int32_t{7})});
        plate = (plate + 1) & 15;
    }
    benchmark::DoNotOptimize(receivers.sinks[3].total);
}
BENCHMARK(BM_SendThreeIntsToFourReceivers)->Repetitions(bench::Repetitions(9))->ReportAggregatesOnly(true);

void BM_SendEmptyToFourReceivers(benchmark::State& state) {
    FourReceivers<SendType::Reorder, &Sink::OnEmpty> receivers;
    for (auto _ : state) {
        Send::SendMsg(SendType::Reorder);
    }
    benchmark::DoNotOptimize(receivers.sinks[3].total);
}
BENCHMARK(BM_SendEmptyToFourReceivers)->Repetitions(bench::Repetitions(9))->ReportAggregatesOnly(true);

void BM_SendToKindWithoutReceivers(benchmark::State& state) {
    // Nothing in this benchmark registers for the kind, so the figure is the cost of building a
    // one-int payload and finding no one to call.
    for (auto _ : state) {
        Send::SendMsg(SendType::ExpendTime, {std::any(int32_t{1})});
    }
}
BENCHMARK(BM_SendToKindWithoutReceivers)->Repetitions(bench::Repetitions(9))->ReportAggregatesOnly(true);

}  // namespace
