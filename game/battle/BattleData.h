#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/WaveData.h"
#include "platform/Animation.h"
#include "platform/Math.h"
#include "platform/Visual.h"

namespace Game {

class DataReader;

inline constexpr int ZombieKindCount = 5;

// The editor values of one zombie template: its walk, its punch rhythm, its reward, its pool size and
// how it looks.
struct ZombieTemplate {
    std::string kind;      // "Simple", "Speede", "Tank", "Distance", "Boss"
    float speed = 1;       // scene units per second
    float attackSpeed = 1; // seconds from the start of a punch until it lands
    int32_t capsForKilling = 0;
    int32_t coinsForKilling = 0;
    int32_t poolSize = 0;
    Engine::VisualShape shape = Engine::VisualShape::Capsule;
    Engine::Vector3 size{0.6f, 1.8f, 0.6f};
    Engine::Color color{0.4f, 0.6f, 0.3f, 1};
    float colliderRadius = 0.4f;
};

// Everything a designer sets for the battle, read from data/battle/*.json and validated as it is read.
struct BattleData {
    std::vector<WaveData> waves;         // waves.json, in level order
    Engine::AnimationCurve healthCurve;  // curves.json: zombie health by local wave index
    Engine::AnimationCurve attackCurve;  // curves.json: zombie attack by local wave index
    Engine::AnimationCurve grenadeCurve; // curves.json: height profile of a throw over t in [0, 1]
    std::array<ZombieTemplate, ZombieKindCount> zombies; // zombies.json, indexed by ZombieType

    // battle.json
    float spawnTimeMin = 0.5f;
    float spawnTimeMax = 1.5f;
    float radiusSpawn = 30;
    float radiusOfView = 12; // the survivor's base firing range
    float baseReloadTime = 0.15f;
    float booletSpeed = 40;
    float booletRange = 100; // a shot that met nothing drops out after this distance
    int32_t booletCount = 60;
    int32_t audioCount = 20;
    int32_t grenadeTragectoryPointsCount = 10;
    float grenadeDuration = 1.5f;
    float towerHeight = 3;    // the survivor stands on top of the tower
    float towerRadius = 1.5f; // zombies touch the tower's collider at this distance
};

// Each loader reads one file and throws DataError naming the file, the record and the field.
std::vector<WaveData> LoadWaveDatas(const DataReader& file);
void LoadCurves(const DataReader& file, BattleData& data);
void LoadZombieTemplates(const DataReader& file, BattleData& data);
void LoadBattleSettings(const DataReader& file, BattleData& data);
// Checks that hold across files (a kind a wave uses needs a pool).
void ValidateBattleData(const BattleData& data);

// Reads and validates data/battle/*.json under dataDir.
BattleData LoadBattleData(const std::string& dataDir);

} // namespace Game
