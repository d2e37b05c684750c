#include "platform/KeyValueStore.h"

namespace Engine {

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Checkpoint() {}

} // namespace Engine
