#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/battle/WaveData.h"
#include "platform/Component.h"
#include "platform/Decimal.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class Collider;
class GameObject;
class Image;
class ParticleEffect;
class Rigidbody;
class Text;
class Transform;
} // namespace Engine

namespace Game {

enum class ZombieType : int32_t;
class AchievementsController;
class AudioController;
class Boolet;
class CardsController;
class CharacterController;
class DailyQuestController;
class GameController;
class ImproveController;
class PrefsController;
class ZombieAnimController;

// A pooled enemy: walks at the survivor, punches the tower, takes bullets and the survivor's upgrade
// and card effects, and pays its reward through the game controller when the survivor kills it.
// The spawner readies it with SetZombie; it returns to its pool by deactivation 1.5 s after Death.
// The kinds (SimpleZombie ... DistanceZombie) differ by template values and a few overrides.
//
// Presentation: the zombie's object carries a Visual (grouped per kind), a capsule trigger collider on
// the "Zombie" layer and a Rigidbody. Its children are world-space objects the renderer projects with
// the scene's Camera: "HealthBar" (active only once hit; an Engine::Image whose Fill() is the health
// fraction), "HitText" and "IncomeText" (an Engine::Text each, drawn only while their object is active),
// "CardIcon" (an Engine::Image, sprite name and alpha), "Blood" (an Engine::ParticleEffect).
class Zombie : public Engine::Component {
public:
    // The template's editor values and visible parts; the battle builder sets them once, every one
    // required (a missing part throws Engine::WiringError naming it).
    struct Parts {
        Engine::Transform* skinTr = nullptr;
        Engine::Transform* transformForAiming = nullptr;
        Engine::Transform* capsRewardAfterKilling = nullptr;
        Engine::Transform* hitTr = nullptr;
        Engine::ParticleEffect* blood = nullptr;
        Engine::Text* textCaps = nullptr;
        Engine::Text* hits = nullptr;
        Engine::GameObject* healthBar = nullptr;
        Engine::Image* healhFillAmount = nullptr;
        Engine::Image* cardIcon = nullptr;
        Engine::Rigidbody* rigidbody = nullptr;
        Engine::Collider* coll = nullptr;
        ZombieAnimController* zombieAnimController = nullptr;
    };
    Zombie(ZombieType zombieType, float speed, float attackSpeed, int32_t capsForKilling,
           int32_t coinsForKilling);
    ~Zombie() override;
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return _parts; }

    // Life: readied by the spawner, walked every frame in Play, ended by Death.
    virtual void MoveToMainCharacter();
    virtual void SetZombie(const WaveData& curWave, Engine::Decimal health, Engine::Decimal attack,
                           int32_t coinsMulty);
    void Death(bool isDeathFromCharacter);

    // Combat.
    void HitZombie(Boolet& boolet);
    void ZombieAttack();
    void CharacterHit();
    void HitZombieBySpike();
    void AddBooletWichAim(Engine::GameObject& boolet);

    // Card effects.
    void MoveBack(float duration, const std::string& icon);
    bool CheckInstantKill();
    void CheckAndParalysis();
    float CheckAndSetSlowDownCard();

    // Texts, icons, quests and sounds.
    void GetHitText(Engine::Decimal value, bool isCritical);
    void TextRisingAnimation();
    void CardIconAnimation(const std::string& icon);
    void SetQuests();
    void SetHitSound();
    void SetDeathSound();

    // Properties.
    Engine::Transform& TransformForAiming() const;
    bool IsAlive() const { return _isAlive; }
    ZombieType GetZombieType() const { return _zombieType; }
    Engine::Decimal CurrentHealth() const { return _currentHealth; }
    Engine::Decimal MaxHealth() const { return _maxHealth; }
    Engine::Decimal CurrentAttackForce() const { return _currentAttackForce; }
    float Speed() const { return _speed; }
    float AttackSpeed() const { return _attackSpeed; }
    float SlowFactor() const { return _slow; }
    int32_t MoveBackSign() const { return _moveBack; }
    bool CanMove() const { return _canMove; }
    bool ZombieOff() const { return _zombieOff; }
    float RadiusOfViewCharacter() const { return _radiusOfViewCharacter; }
    int32_t CapsForKilling() const { return _capsForKilling; }
    int32_t CoinsForKillingTemp() const { return _coinsForKillingTemp; }
    size_t BooletsThatAimedCount() const { return _booletsThatAimed.size(); }
    // The radius of a sphere around its collider's centre that holds the collider, taken when readied:
    // nothing resizes a zombie during a life. Unbounded before the first life.
    float ContactReach() const { return _contactReach; }
    // How far that centre lies from the zombie's own position, taken with it (a turn keeps it).
    float ContactOffset() const { return _contactOffset; }

protected:
    void Created() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;
    // The deactivation handler (a pooled zombie back in its pool).
    virtual void OnDeactivated();
    void RunAnimation();
    void Animate(int32_t zombieAnimationType);
    void SetAnimationSpeed(int32_t speed);
    bool IsPlaying() const;
    void PunchLands();
    // After a push: punches on if still touching the tower (no new contact comes), else walks.
    void ResumeAfterPush();
    bool TouchesTower() const;
    void FaceCamera(Engine::Transform& transform) const;

    // Template values.
    float _speed;
    float _attackSpeed;
    ZombieType _zombieType;
    int32_t _capsForKilling;
    int32_t _coinsForKilling;
    Parts _parts;

    // Life.
    bool _isAlive = false;
    bool _canMove = false;
    bool _zombieOff = false;
    int32_t _moveBack = 1;
    Engine::Decimal _currentHealth;
    Engine::Decimal _maxHealth;
    Engine::Decimal _currentAttackForce;
    Engine::Decimal _spikedDamage;
    float _radiusOfViewCharacter = 0;
    float _slow = 1;
    float _slowDownCardvalue = 1;
    float _tempValue = 0;
    int32_t _coinsForKillingTemp = 0;
    std::vector<Engine::GameObject*> _booletsThatAimed;
    const WaveData* _currentWave = nullptr;
    Engine::Vector3 _moveDir{};
    Engine::Transform* _goTransform = nullptr;

    // Pending delays and tweens of one life: each belongs to _life, which deactivation resets (the
    // texts and the icon are finished, so they rest hidden; the rest are killed).
    Engine::TweenOwner _life;
    Engine::OwnedTween _attackTween{_life};
    Engine::OwnedTween _hitTween{_life, Engine::OwnedTween::OnOwnerReset::Complete};
    Engine::OwnedTween _attackReloadTween{_life};
    Engine::OwnedTween _knockbackTween{_life};
    Engine::OwnedTween _paralysisTween{_life};
    Engine::OwnedTween _moveBackTween{_life};
    Engine::OwnedTween _deathTween{_life};
    Engine::OwnedTween _incomeTween{_life, Engine::OwnedTween::OnOwnerReset::Complete};
    Engine::OwnedTween _cardIconTween{_life, Engine::OwnedTween::OnOwnerReset::Complete};
    Engine::Collider* _tower = nullptr; // the tower collider it last touched
    float _contactReach = std::numeric_limits<float>::infinity();
    float _contactOffset = 0;
    // The damage the hit text was last written for.
    Engine::Decimal _hitTextValue;
    bool _hitTextShown = false;

    // Collaborators, taken from the game controller when created; all checked by its links.
    GameController* _gameController = nullptr;
    CharacterController* _characterController = nullptr;
    Engine::Transform* _characterTransform = nullptr;
    ImproveController* _improveController = nullptr;
    PrefsController* _prefsController = nullptr;
    AchievementsController* _achievementsController = nullptr;
    DailyQuestController* _dailyQuestController = nullptr;
    CardsController* _cardsController = nullptr;
    AudioController* _audioController = nullptr;
};

} // namespace Game
