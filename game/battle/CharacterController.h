#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Decimal.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class Collider;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Game {

class AudioController;
class CharacterAnimController;
class GameController;
class GameUI;
class Gun;
class ImproveController;
class PrefsController;
class Zombie;

// The survivor on the tower: holds the tower's health, finds the nearest zombie within firing range
// every frame in Play and hands it to the gun, takes punches and grenades with the defence upgrades
// applied, regenerates, and loses the battle when its health runs out. The game controller sets it up
// for each run and resets it at each wave.
//
// Presentation: "RangeCircle" (a Visual ring scaled with the range), "HealthText" (an Engine::Text over
// the survivor, drawn only while its object is active) and "CardIcon" (an Engine::Image) are world-space
// children the renderer projects with the scene's Camera.
class CharacterController : public Engine::Component {
public:
    // Set once by the battle builder, every part required (a missing one throws Engine::WiringError).
    struct Parts {
        Gun* gun = nullptr;
        CharacterAnimController* animController = nullptr;
        Engine::Transform* circle = nullptr;
        Engine::Transform* healthTr = nullptr;
        Engine::Text* health = nullptr;
        Engine::Image* cardIcon = nullptr;
    };
    CharacterController();
    void SetParts(const Parts& parts);
    void SetRadiusOfView(float radius) { _radiusOfView = radius; }

    // Run set-up and resets.
    void SetCharacter(Engine::Decimal currentHealth, Engine::Decimal health,
                      Engine::Decimal multyAttackDistance);
    void UpgradeDistance(float multyDist);
    void SetNewHealth();
    void ResetCharacter(bool isMenuReset);
    void Revive(bool isHalfRevive);

    // Battle.
    void CheckZombie();
    void GetHit(Engine::Decimal hitValue);
    Engine::Decimal TotalHit(Engine::Decimal hit);
    void Vampirism(Engine::Decimal hit);
    void Regeneration();
    void Death();

    // Screen.
    void ChangeGameUIHealth();
    void TextRisingAnimation(Engine::Decimal value);
    void ShowCardIconAnimation(const std::string& icon);

    // Properties.
    Engine::Decimal CurrentHealth() const { return _currentHealth; }
    void SetCurrentHealth(Engine::Decimal health) { _currentHealth = health; }
    Engine::Decimal MaxHealth() const { return _maxHealth; }
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    float RadiusOfView() const { return _radiusOfView; }
    bool IsDead() const { return _isDead; }
    void SetIsDead(bool dead) { _isDead = dead; }
    bool CanRegenerate() const { return _canRegenerate; }
    bool IsFirstHitInWave() const { return _isFirstHitInwave; }
    Gun* GetGun() const { return _parts.gun; }
    // The permanent unlock stages as the run was set up: they change only in the menu, and shots and
    // punches must not look them up in the profile store every time.
    int32_t ImproveAttackIndex() const { return _improveAttackIndex; }
    int32_t ImproveDeffenceIndex() const { return _improveDeffenceIndex; }
    Zombie* LastTarget() const { return _closestZombie; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnTurnDone();
    void ReadUnlockStages();

    Parts _parts;
    float _radiusOfView = 12;
    Engine::Decimal _currentHealth;
    Engine::Decimal _maxHealth;
    float _maxDistance = 1;
    float _multyAttackDistance = 1;
    bool _isDead = false;
    float _circleSizeX = 1;
    std::vector<Engine::Collider*> _found;
    std::vector<Engine::Transform*> _zombiesVisible;
    Engine::Transform* _closestZombieTransform = nullptr;
    Zombie* _closestZombie = nullptr;
    float minDist = 0;
    float _distToEnemy = 0;
    Engine::Decimal _hit;
    Engine::Decimal _totalHit;
    bool _isFirstHitInwave = true;
    int32_t _improveAttackIndex = 0;
    int32_t _improveDeffenceIndex = 0;
    bool _canRegenerate = false;
    int _zombieLayer = -1;

    // The damage the rising text was last written for.
    Engine::Decimal _healthTextValue;
    bool _healthTextShown = false;

    Engine::OwnedTween _regenerationTween;
    Engine::OwnedTween _heathTween;
    Engine::OwnedTween _turnTween;
    Engine::OwnedTween _cardIconTween;

    GameController* _gameController = nullptr;
    GameUI* _gameUI = nullptr;
    ImproveController* _improveController = nullptr;
    PrefsController* _prefsController = nullptr;
    AudioController* _audioController = nullptr;
};

} // namespace Game
