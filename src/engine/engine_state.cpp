#include "engine/engine_state.hpp"

namespace bolimo::engine {
namespace {
thread_local EngineState* tState = nullptr;
} // namespace

EngineState::EngineState() : textures(std::make_shared<TextureBook>()) {}

EngineState::~EngineState() {
    removalHook = nullptr;
    freeRemoved();
    closeFontsOf(*this);
}

void EngineState::freeRemoved() {
    // Destructors of removed objects may remove more; keep going until quiet.
    while (!removed.empty()) {
        auto batch = std::move(removed);
        removed.clear();
        batch.clear();
    }
}

EngineState& engineState() {
    if (EngineState* s = tState) return *s;
    // Made on first use and gone with the thread.
    thread_local std::unique_ptr<EngineState> standIn;
    if (!standIn) standIn = std::make_unique<EngineState>();
    return *standIn;
}

void bindEngineState(EngineState* s) {
    tState = s;
}

} // namespace bolimo::engine
