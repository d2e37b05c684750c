#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace Engine {
class AudioSource;
class Scene;
class Transform;
} // namespace Engine

namespace Game {

enum class ZombieType : int32_t;
class Boolet;
class Zombie;

// The pools of zombies (one per kind), bullets and sound players. Everything is created once when the
// scene starts (SetPool), handed out inactive and returned by deactivation; nothing is created or
// destroyed during play. An exhausted pool logs its error line and yields nothing.
class ObjectPoolingController : public Engine::Component {
public:
    // Templates: each makes one inactive copy under the container.
    using ZombieTemplate = std::function<Zombie&(Engine::Scene&, Engine::Transform* container)>;
    using BooletTemplate = std::function<Boolet&(Engine::Scene&, Engine::Transform* container)>;
    using AudioTemplate = std::function<Engine::AudioSource&(Engine::Scene&, Engine::Transform* container)>;

    // Editor data; every template is required (an empty one throws Engine::WiringError naming it).
    void SetZombiesToPool(std::vector<ZombieTemplate> templates, std::vector<int32_t> amounts);
    void SetBooletsToPool(BooletTemplate booletTemplate, int32_t count);
    void SetAudioToPool(AudioTemplate audioTemplate, int32_t count);
    void SetContainer(Engine::Transform* container) { _goForPoolingContainer = container; }

    // Pools.
    void SetPool();
    Zombie* GetPooledZombie(ZombieType zombieType);
    Boolet* GetPooledBoolet();
    Engine::AudioSource* GetPooledAudioSource();
    void DisableAllPools(bool needToKillZombie);
    const std::vector<Zombie*>& GetZombieList(ZombieType zombieType) const;
    const std::vector<Zombie*>& GetActiveZombies();
    const std::vector<Boolet*>& Boolets() const { return _pooledBoolet; }
    const std::vector<Engine::AudioSource*>& AudioSources() const { return _pooledAudioSources; }
    bool IsPoolSet() const { return _poolSet; }

protected:
    void Start() override;

private:
    std::vector<ZombieTemplate> _zombiesToPool;
    std::vector<int32_t> _amountToPoolsZombie;
    BooletTemplate _booletsToPool;
    int32_t _booletCount = 0;
    AudioTemplate _audioTemplate;
    int32_t _audioCount = 0;
    Engine::Transform* _goForPoolingContainer = nullptr;

    std::array<std::vector<Zombie*>, 5> _pooledZombies;
    std::vector<Boolet*> _pooledBoolet;
    std::vector<Engine::AudioSource*> _pooledAudioSources;
    std::vector<Zombie*> _activeZombies;
    bool _poolSet = false;
};

} // namespace Game
