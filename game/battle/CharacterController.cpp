/*
 * Runs the survivor in battle: it aims and fires at the nearest zombie, takes punches and heals.
 * While the game is in play, a frame with a ready gun searches the range, turns the survivor and
 * launches the bullet once the turn ends. Punches pass through the defence reductions, then either
 * update the health display or end in death and the Lose state. Firing, regeneration and text run
 * on tweens, so their results arrive after the call that started them. Start has to run before the
 * other battle calls, since it fetches the controllers they use.
 */
#include "game/battle/CharacterController.h"

#include <limits>

#include "game/battle/CharacterAnimController.h"
#include "game/battle/Gun.h"
#include "game/battle/Zombie.h"
#include "game/economy/Abbreviate.h"
#include "game/economy/ImproveController.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/profile/PrefsController.h"
#include "game/ui/AudioController.h"
#include "game/ui/GameUI.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float TurnTime = 0.1f;         // the survivor turns to its target before each shot
constexpr float RegenerationTick = 1.0f; // one regeneration step per game second
constexpr float DamagePunchTime = 0.25f;
constexpr float CardIconFadeIn = 1.5f;
constexpr float CardIconFadeOut = 0.5f;
// The permanent defence tier from which each defence effect applies.
constexpr int32_t ReductionStage = 1;
constexpr int32_t VampirismStage = 3;
const Engine::Decimal Hundred{100};
} // namespace

CharacterController::CharacterController() {
    WantUpdate();
}

void CharacterController::Start() {
    _zombieLayer = GetScene().LayerId("Zombie");
    // The unscaled width is kept before any range upgrade resizes the circle, as UpgradeDistance
    // multiplies from it.
    _circleSizeX = _parts.circle->LocalScale().x;
    _gameController = &GameController::Require();
    _gameUI = _gameController->GameUI();
    _improveController = _gameController->ImproveController();
    _prefsController = _gameController->PrefsController();
    _audioController = _gameController->AudioController();
    ReadUnlockStages();
}

void CharacterController::SetParts(const Parts& parts) {
    Engine::RequireLinks("CharacterController", {
                                                    {"gun", parts.gun},
                                                    {"animController", parts.animController},
                                                    {"circle", parts.circle},
                                                    {"healthTr", parts.healthTr},
                                                    {"health", parts.health},
                                                    {"cardIcon", parts.cardIcon},
                                                });
    _parts = parts;
    // A newly set text part may show anything, so the next punch must write its number even if the
    // amount is unchanged.
    _healthTextShown = false;
}

// Copies the permanent tiers, so a tier raised later has no effect here until this runs again.
void CharacterController::ReadUnlockStages() {
    _improveAttackIndex = _prefsController->ImproveAttackIndex();
    _improveDeffenceIndex = _prefsController->ImproveDeffenceIndex();
}

// An effect with no entry in the list counts as 0, which reduces no damage and heals nothing.
static Engine::Decimal DefenceValue(ImproveController& improve, ImproveDefence defence) {
    const auto& values = improve.DefenceImprovesInGame();
    const auto index = static_cast<size_t>(defence);
    return index < values.size() ? values[index] : Engine::Decimal(0);
}

void CharacterController::Update() {
    if (_gameController->GameState() == GameState::Play) {
        CheckZombie();
    }
}

void CharacterController::SetCharacter(Engine::Decimal currentHealth, Engine::Decimal health,
                                       Engine::Decimal multyAttackDistance) {
    ReadUnlockStages();
    _currentHealth = currentHealth;
    _maxHealth = health;
    // A survivor who starts below the maximum heals from the outset, without waiting for a first
    // punch.
    if (_currentHealth < _maxHealth) {
        _canRegenerate = true;
        Regeneration();
    }
    UpgradeDistance(multyAttackDistance.ToFloat());
}

// Range and circle are worked out from their base sizes, not their present ones, so repeated calls
// do not compound: 1.5 applied twice is still 1.5 times the base. The base width serves both x and
// y, which keeps the circle round.
void CharacterController::UpgradeDistance(float multyDist) {
    _multyAttackDistance = multyDist;
    _maxDistance = _radiusOfView * multyDist;
    const Engine::Vector3 scale = _parts.circle->LocalScale();
    _parts.circle->SetLocalScale({_circleSizeX * multyDist, _circleSizeX * multyDist, scale.z});
}

void CharacterController::CheckZombie() {
    Gun* gun = _parts.gun;
    if (!gun->CanFire()) {
        return;
    }
    const Engine::Vector3 position = GetTransform().Position();
    // The physics' own nearest search picks what a loop over every zombie in range would: the nearest by
    // position, on a tie the first created (the earlier in the range's order).
    Engine::Collider* nearest = GetScene().GetPhysics().NearestInSphere(position, _maxDistance, _zombieLayer);
    if (nearest == nullptr) {
        return;
    }
    _closestZombieTransform = &nearest->GetTransform();
    _distToEnemy = Engine::Vector3::Distance(position, _closestZombieTransform->Position());
    minDist = _distToEnemy;
    _closestZombie = _closestZombieTransform->Owner().GetComponent<Zombie>();
    // Giving up here leaves the gun ready, so the search is repeated on the next frame.
    if (_closestZombie == nullptr) {
        return;
    }
    // Blocks the gun before the turn begins; otherwise each frame of the 0.1 second turn would
    // start another one. The turn aims at where the zombie stands now and does not follow it.
    gun->SetCanFire(false);
    _turnTween = GetScene()
                     .GetTweens()
                     .LookAt(GetTransform(), _closestZombieTransform->Position(), TurnTime)
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete([this] { OnTurnDone(); });
}

void CharacterController::OnTurnDone() {
    // The battle can end during the turn, and a shooting pose set then would replace the falling
    // one.
    if (_gameController->GameState() == GameState::Play) {
        _parts.animController->SetCharacterAnimation(CharacterAnimationType::Shoot);
        _audioController->PlayAudioClip(AudioClipTypes::Shoot);
        if (_prefsController->IsVibrationOn()) {
            GetPlatform().GetHaptics().Pulse(Engine::HapticPulse::Light);
        }
    }
    if (_closestZombie != nullptr) {
        _parts.gun->LounchBoolet(*_closestZombie);
    }
}

void CharacterController::GetHit(Engine::Decimal hitValue) {
    if (_gameController->GameState() != GameState::Play) {
        return;
    }
    // Only the first punch after ResetCharacter reaches CheckMoveBackZombies; the flag is cleared
    // before the call.
    if (_isFirstHitInwave) {
        _isFirstHitInwave = false;
        _gameController->CheckMoveBackZombies();
    }
    // The flag means a regeneration chain is already running, so further punches do not start a
    // second one and double the healing.
    if (!_canRegenerate) {
        _canRegenerate = true;
        Regeneration();
    }
    _hit = TotalHit(hitValue);
    _currentHealth = _currentHealth - _hit;
    // A dead survivor has no health left, not a debt that a save or a revive would carry.
    if (_currentHealth < Engine::Decimal(0)) {
        _currentHealth = Engine::Decimal(0);
    }
    TextRisingAnimation(_hit);
    ChangeGameUIHealth();
    const bool vibrate = _prefsController->IsVibrationOn();
    if (_currentHealth <= Engine::Decimal(0)) {
        if (vibrate) {
            GetPlatform().GetHaptics().Pulse(Engine::HapticPulse::Default);
        }
        Death();
    } else {
        _audioController->PlayAudioClip(AudioClipTypes::TowerDamage);
        if (vibrate) {
            GetPlatform().GetHaptics().Pulse(Engine::HapticPulse::Heavy);
        }
    }
}

// The percentage comes off before the flat amount: a hit of 100 with 20 percent protection and a
// flat 5 gives 80, then 75. Below the first defence tier the hit passes unchanged.
Engine::Decimal CharacterController::TotalHit(Engine::Decimal hit) {
    if (_improveDeffenceIndex < ReductionStage) {
        return hit;
    }
    const Engine::Decimal protection =
        DefenceValue(*_improveController, ImproveDefence::DamageProtection) / Hundred;
    const Engine::Decimal reduced = hit - hit * protection;
    _totalHit = reduced - DefenceValue(*_improveController, ImproveDefence::DecreasedEnemyDamage);
    // A flat reduction larger than the hit must not turn a punch into healing.
    if (_totalHit < Engine::Decimal(0)) {
        _totalHit = Engine::Decimal(0);
    }
    return _totalHit;
}

// Heals by a percentage of the given hit: with a value of 5, a hit of 200 restores 10. Nothing
// happens below the third defence tier or at full health.
void CharacterController::Vampirism(Engine::Decimal hit) {
    if (_improveDeffenceIndex < VampirismStage || !(_currentHealth < _maxHealth)) {
        return;
    }
    const Engine::Decimal share = DefenceValue(*_improveController, ImproveDefence::Vampirism) / Hundred;
    _currentHealth = _currentHealth + hit * share;
    ChangeGameUIHealth();
}

// Each tick schedules the next through this method, until full health clears the flag and the last
// call returns at once. At 95 of 100 with a value of 3, the ticks give 98, then 100. The value is
// read at every tick, so an upgrade counts from the next one.
void CharacterController::Regeneration() {
    if (!_canRegenerate) {
        return;
    }
    _regenerationTween = GetScene().GetTweens().DelayedCall(RegenerationTick, [this] {
        _currentHealth = _currentHealth + DefenceValue(*_improveController, ImproveDefence::Regeneration);
        if (_currentHealth >= _maxHealth) {
            _currentHealth = _maxHealth;
            _canRegenerate = false;
        }
        ChangeGameUIHealth();
        Regeneration();
    });
}

void CharacterController::SetNewHealth() {
    const Engine::Decimal health = DefenceValue(*_improveController, ImproveDefence::Health);
    // A full survivor stays full under the new maximum, while a wounded one keeps the same health:
    // 100 of 100 becomes 120 of 120, but 60 of 100 becomes 60 of 120.
    if (_currentHealth == _maxHealth) {
        _currentHealth = health;
    }
    _maxHealth = health;
    ChangeGameUIHealth();
}

void CharacterController::ResetCharacter(bool isMenuReset) {
    // Only a menu reset turns the survivor back; otherwise the facing of the last shot stays.
    if (isMenuReset) {
        GetTransform().SetEulerAngles({0, 180, 0});
    }
    _isFirstHitInwave = true;
    _parts.animController->SetCharacterAnimation(CharacterAnimationType::Idle);
    _isDead = false;
}

void CharacterController::Revive(bool isHalfRevive) {
    // Half a revive leaves room to heal, so regeneration starts with it: a maximum of 200 gives
    // 100.
    if (isHalfRevive) {
        _currentHealth = _maxHealth / Engine::Decimal(2);
        _canRegenerate = true;
        Regeneration();
    } else {
        _currentHealth = _maxHealth;
    }
    ChangeGameUIHealth();
}

void CharacterController::Death() {
    _parts.animController->SetCharacterAnimation(CharacterAnimationType::Fall);
    _audioController->PlayAudioClip(AudioClipTypes::TowerBroke);
    _canRegenerate = false;
    _isDead = true;
    // A tick adds health without looking at the flag first, so clearing the flag alone would not
    // hold back one already scheduled.
    _regenerationTween.Reset();
    // Changed last, so whatever reacts to the loss finds the survivor already marked dead.
    _gameController->SetGameState(GameState::Lose);
}

// A maximum of 0 shows an empty bar instead of dividing by zero; 30 of 120 fills 0.25.
void CharacterController::ChangeGameUIHealth() {
    // Only drawn: a fraction of doubles is within a float's rounding of the exact one, at a tenth of
    // its cost on every punch.
    const float fill = _maxHealth > Engine::Decimal(0)
                           ? static_cast<float>(_currentHealth.ToDouble() / _maxHealth.ToDouble())
                           : 0.0f;
    _gameUI->ChangeHealthFill(fill, _currentHealth, _maxHealth);
}

void CharacterController::TextRisingAnimation(Engine::Decimal value) {
    if (!_prefsController->IsHitsOn()) {
        return;
    }
    // Punches of one wave take the same away, punch after punch: the text it already shows stays.
    if (!_healthTextShown || value != _healthTextValue || value.Scale() != _healthTextValue.Scale()) {
        _parts.health->SetText("-" + Abbreviate::AbbreviateNumber(value, false));
        // Equal amounts can differ in scale, as 5 and 5.0 do, so the stored value serves both
        // comparisons above.
        _healthTextValue = value;
        _healthTextShown = true;
    }
    // Restarting from the camera's rotation keeps the number facing the view and drops any tilt
    // left by an earlier punch.
    _parts.healthTr->SetRotation(_gameController->CameraTransform()->Rotation());
    _parts.healthTr->Owner().SetActive(true);
    _heathTween = GetScene()
                      .GetTweens()
                      .PunchRotation(*_parts.healthTr, {1, 1, 20}, DamagePunchTime, 10, 1)
                      .SetEase(Engine::Ease::Linear)
                      .OnComplete([this] { _parts.healthTr->Owner().SetActive(false); });
}

void CharacterController::ShowCardIconAnimation(const std::string& icon) {
    _parts.cardIcon->SetSprite(icon);
    _parts.cardIcon->GetTransform().SetRotation(_gameController->CameraTransform()->Rotation());
    Engine::Tweens& tweens = GetScene().GetTweens();
    // The fades run one after the other, 2 seconds in all, and leave the icon active but fully
    // transparent.
    _cardIconTween = tweens.Sequence();
    _cardIconTween->Append(tweens.Fade(*_parts.cardIcon, 1, CardIconFadeIn).SetEase(Engine::Ease::Linear))
        .Append(tweens.Fade(*_parts.cardIcon, 0, CardIconFadeOut).SetEase(Engine::Ease::Linear));
}

} // namespace Game
