/*
 * Builds fixed pools of zombies, bullets and sound sources from templates and lends them out by
 * scanning for an inactive object. The setters must run before SetPool, which fills the pools a
 * single time. The active flag of the owning object is the whole bookkeeping: a borrower activates
 * what it gets, and deactivating it makes it available again. DisableAllPools and GetActiveZombies
 * read the same flag.
 */
#include "game/battle/ObjectPoolingController.h"

#include <algorithm>

#include "game/battle/Boolet.h"
#include "game/battle/Zombie.h"
#include "game/flow/enums/Enums.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace Game {

void ObjectPoolingController::SetZombiesToPool(std::vector<ZombieTemplate> templates,
                                               std::vector<int32_t> amounts) {
    // One empty template fails the whole list. An empty list passes, and SetPool then creates no
    // zombies.
    const bool everyKind = std::all_of(templates.begin(), templates.end(),
                                       [](const ZombieTemplate& t) { return static_cast<bool>(t); });
    Engine::RequireLinks("ObjectPoolingController", {{"zombie templates", everyKind ? &templates : nullptr}});
    // Both lists are indexed by the numeric value of ZombieType, so their order must follow the
    // enum.
    _zombiesToPool = std::move(templates);
    _amountToPoolsZombie = std::move(amounts);
}

void ObjectPoolingController::SetBooletsToPool(BooletTemplate booletTemplate, int32_t count) {
    Engine::RequireLinks("ObjectPoolingController",
                         {{"boolet template", booletTemplate ? &booletTemplate : nullptr}});
    _booletsToPool = std::move(booletTemplate);
    _booletCount = count;
}

void ObjectPoolingController::SetAudioToPool(AudioTemplate audioTemplate, int32_t count) {
    Engine::RequireLinks("ObjectPoolingController",
                         {{"audio template", audioTemplate ? &audioTemplate : nullptr}});
    _audioTemplate = std::move(audioTemplate);
    _audioCount = count;
}

void ObjectPoolingController::Start() {
    SetPool();
}

void ObjectPoolingController::SetPool() {
    // SkinController also calls SetPool from its own Start, so whichever call comes second must
    // not create the objects again.
    if (_poolSet) {
        return;
    }
    _poolSet = true;
    Engine::Scene& scene = GetScene();
    for (size_t k = 0; k < _zombiesToPool.size() && k < _pooledZombies.size(); ++k) {
        // A kind without an amount gets no zombies, and a negative amount also creates none; the
        // clamp below keeps it from becoming a huge size in reserve.
        const int32_t amount = k < _amountToPoolsZombie.size() ? _amountToPoolsZombie[k] : 0;
        _pooledZombies[k].reserve(static_cast<size_t>(std::max(0, amount)));
        for (int32_t i = 0; i < amount; ++i) {
            Zombie& zombie = _zombiesToPool[k](scene, _goForPoolingContainer);
            zombie.Owner().SetActive(false);
            _pooledZombies[k].push_back(&zombie);
        }
    }
    _activeZombies.reserve(256);
    size_t total = 0;
    for (const auto& list : _pooledZombies) {
        total += list.size();
    }
    // Raises the capacity above 256 when the pools hold more, so that GetActiveZombies can resize
    // the list without allocating during play.
    _activeZombies.reserve(total);
    // A pool whose template was never set has a count of 0.
    _pooledBoolet.reserve(static_cast<size_t>(std::max(0, _booletCount)));
    for (int32_t i = 0; i < _booletCount; ++i) {
        Boolet& boolet = _booletsToPool(scene, _goForPoolingContainer);
        boolet.Owner().SetActive(false);
        _pooledBoolet.push_back(&boolet);
    }
    _pooledAudioSources.reserve(static_cast<size_t>(std::max(0, _audioCount)));
    for (int32_t i = 0; i < _audioCount; ++i) {
        Engine::AudioSource& source = _audioTemplate(scene, _goForPoolingContainer);
        source.Owner().SetActive(false);
        _pooledAudioSources.push_back(&source);
    }
}

// Returns the first inactive zombie of the kind without marking it as taken: two calls with no
// activation in between return the same zombie. Callers must handle null, which comes back for an
// exhausted pool and for a kind outside the array.
Zombie* ObjectPoolingController::GetPooledZombie(ZombieType zombieType) {
    const auto kind = static_cast<size_t>(zombieType);
    if (kind < _pooledZombies.size()) {
        const auto& list = _pooledZombies[kind];
        const size_t amount = kind < _amountToPoolsZombie.size()
                                  ? static_cast<size_t>(std::max(0, _amountToPoolsZombie[kind]))
                                  : 0;
        for (size_t i = 0; i < amount && i < list.size(); ++i) {
            if (!list[i]->Owner().ActiveSelf()) {
                return list[i];
            }
        }
    }
    Engine::Log::Current().Error("Zombie pool is emty");
    return nullptr;
}

// As with zombies, the bullet stays available until the caller activates it, and null means that
// all are in use.
Boolet* ObjectPoolingController::GetPooledBoolet() {
    for (Boolet* boolet : _pooledBoolet) {
        if (!boolet->Owner().ActiveSelf()) {
            return boolet;
        }
    }
    Engine::Log::Current().Error("Boolet pool is emty");
    return nullptr;
}

Engine::AudioSource* ObjectPoolingController::GetPooledAudioSource() {
    for (Engine::AudioSource* source : _pooledAudioSources) {
        if (!source->Owner().ActiveSelf()) {
            return source;
        }
    }
    Engine::Log::Current().Error("Audio pool is emty");
    return nullptr;
}

// Bullets go back at once. With needToKillZombie, active zombies go through Death(false), which
// pays no reward and leaves them active until their death animation ends; otherwise they are
// deactivated immediately. Sound sources are left playing.
void ObjectPoolingController::DisableAllPools(bool needToKillZombie) {
    for (Boolet* boolet : _pooledBoolet) {
        if (boolet->Owner().ActiveSelf()) {
            boolet->Owner().SetActive(false);
        }
    }
    for (auto& list : _pooledZombies) {
        for (Zombie* zombie : list) {
            if (!zombie->Owner().ActiveSelf()) {
                continue;
            }
            if (needToKillZombie) {
                zombie->Death(false);
            } else {
                zombie->Owner().SetActive(false);
            }
        }
    }
}

const std::vector<Zombie*>& ObjectPoolingController::GetZombieList(ZombieType zombieType) const {
    // The result is a reference, so an unknown kind needs an empty list that outlives the call.
    static const std::vector<Zombie*> none;
    const auto kind = static_cast<size_t>(zombieType);
    return kind < _pooledZombies.size() ? _pooledZombies[kind] : none;
}

// The returned reference is to one shared buffer that the next call overwrites, so a caller must
// not keep it or call again while iterating over it.
const std::vector<Zombie*>& ObjectPoolingController::GetActiveZombies() {
    // Asked every frame over the whole pool: every zombie is written and only an active one moves the end
    // on, which spares a branch and a capacity check per zombie.
    size_t pooled = 0;
    for (const auto& list : _pooledZombies) {
        pooled += list.size();
    }
    // Sized for the case that all are active. The write position never passes the number of
    // zombies visited, so the writes stay inside the buffer.
    _activeZombies.resize(pooled);
    Zombie** end = _activeZombies.data();
    for (const auto& list : _pooledZombies) {
        for (Zombie* zombie : list) {
            *end = zombie;
            // An inactive zombie is overwritten by the next one: for A active, B inactive, C
            // active, the writes leave A, C and an end of 2.
            end += zombie->Owner().ActiveSelf() ? 1 : 0;
        }
    }
    // Cuts off the unused tail, including a last inactive zombie that was written but not counted.
    _activeZombies.resize(static_cast<size_t>(end - _activeZombies.data()));
    return _activeZombies;
}

} // namespace Game
