// SingletonRegistry: the list of live singletons and the reset of them all.
#include "frame/SingletonRegistry.hpp"

#include <vector>

namespace {

std::vector<SingletonRegistry::ResetFn>& Live() {
    static std::vector<SingletonRegistry::ResetFn> live;
    return live;
}

}  // namespace

void SingletonRegistry::Join(ResetFn reset) {
    Live().push_back(reset);
}

void SingletonRegistry::ResetAll() {
    std::vector<ResetFn>& live = Live();
    while (!live.empty()) {
        ResetFn reset = live.back();
        live.pop_back();
        reset();
    }
}

int SingletonRegistry::Count() {
    return static_cast<int>(Live().size());
}
