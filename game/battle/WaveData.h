#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// One configured wave: how many zombies it holds and how many of them are of each special kind.
// Entry k of ZombiesCount counts kind k (Simple to Boss); every place not taken by kinds 1 to 4 is a
// Simple zombie. Read from data/battle/waves.json by the battle data loader, which checks the counts.
class WaveData {
public:
    WaveData() = default;
    WaveData(std::string name, int32_t allZombieCount, std::vector<int32_t> zombiesCount)
        : _name(std::move(name)), _allZombieCount(allZombieCount), _zombiesCount(std::move(zombiesCount)) {}

    const std::string& Name() const { return _name; }
    int32_t AllZombieCount() const { return _allZombieCount; }
    const std::vector<int32_t>& ZombiesCount() const { return _zombiesCount; }

private:
    std::string _name;
    int32_t _allZombieCount = 0;
    std::vector<int32_t> _zombiesCount;
};

} // namespace Game
