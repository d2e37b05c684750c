/*
 * Wraps a batch of writes in BeginGroup and EndGroup, dropping the group before an exception goes
 * on; the base hooks do nothing.
 */
#include "platform/KeyValueStore.h"

namespace Engine {

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Atomically(const std::function<void()>& writes) {
    BeginGroup();
    try {
        writes();
    } catch (...) {
        EndGroup(false);
        throw;
    }
    EndGroup(true);
}

void KeyValueStore::Checkpoint() {}

void KeyValueStore::BeginGroup() {}

void KeyValueStore::EndGroup(bool /*keep*/) {}

} // namespace Engine
