#include "game/battle/Zombie.h"

#include <algorithm>
#include <string>

#include "game/battle/Boolet.h"
#include "game/battle/CharacterController.h"
#include "game/battle/ZombieAnimController.h"
#include "game/cards/CardsController.h"
#include "game/economy/Abbreviate.h"
#include "game/economy/ImproveController.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/profile/PrefsController.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/ui/AudioController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/SaturatingMath.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// Rules of the zombie's life, in game seconds.
constexpr float PunchPause = 1.55f;       // from a landed punch to the next punch
constexpr float KnockbackTime = 0.5f;     // a knocked-back zombie walks again after this
constexpr float ParalysisTime = 2.0f;     // how long the paralysis card holds a zombie
constexpr float DeathToPool = 1.5f;       // the death animation before the zombie returns to its pool
constexpr float KnockbackDivisor = 10.0f; // the upgrade's force is given in tenths of an impulse
constexpr float HitPunchTime = 0.25f;
constexpr float IncomeRiseTime = 1.0f;
constexpr float IncomeRise = 0.5f;
constexpr float CardIconFadeTime = 0.6f;
constexpr float MinDirection = 1e-5f;
constexpr int32_t SpikeStage = 2; // the permanent defence tier from which spikes hurt
// Bullets recorded per life; reserved so that a busy wave does not grow the list.
constexpr size_t BooletsPerLife = 64;
const Engine::Color CriticalColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Engine::Decimal Hundred{100};
// Read from the sign and the coefficient, at a fraction of a comparison with zero, on every hit.
bool AtOrBelowZero(const Engine::Decimal& value) {
    return value.IsNegative() || value.IsZero();
}
} // namespace

Zombie::Zombie(ZombieType zombieType, float speed, float attackSpeed, int32_t capsForKilling,
               int32_t coinsForKilling)
    : _speed(speed), _attackSpeed(attackSpeed), _zombieType(zombieType), _capsForKilling(capsForKilling),
      _coinsForKilling(coinsForKilling) {
    WantUpdate();
}

Zombie::~Zombie() = default;

void Zombie::Created() {
    _booletsThatAimed.reserve(BooletsPerLife);
    _gameController = &GameController::Require();
    _characterController = _gameController->CharacterController();
    _characterTransform = &_characterController->GetTransform();
    _improveController = _gameController->ImproveController();
    _prefsController = _gameController->PrefsController();
    _achievementsController = _gameController->AchievementsController();
    _dailyQuestController = _gameController->DailyQuestController();
    _cardsController = _gameController->CardsController();
    _audioController = _gameController->AudioController();
}

void Zombie::SetParts(const Parts& parts) {
    Engine::RequireLinks("Zombie", {
                                       {"skinTr", parts.skinTr},
                                       {"transformForAiming", parts.transformForAiming},
                                       {"capsRewardAfterKilling", parts.capsRewardAfterKilling},
                                       {"hitTr", parts.hitTr},
                                       {"blood", parts.blood},
                                       {"textCaps", parts.textCaps},
                                       {"hits", parts.hits},
                                       {"healthBar", parts.healthBar},
                                       {"healhFillAmount", parts.healhFillAmount},
                                       {"cardIcon", parts.cardIcon},
                                       {"rigidbody", parts.rigidbody},
                                       {"coll", parts.coll},
                                       {"zombieAnimController", parts.zombieAnimController},
                                   });
    _parts = parts;
    _hitTextShown = false;
}

bool Zombie::IsPlaying() const {
    return _gameController->GameState() == GameState::Play;
}

Engine::Transform& Zombie::TransformForAiming() const {
    return *_parts.transformForAiming;
}

void Zombie::Update() {
    if (_canMove && IsPlaying()) {
        MoveToMainCharacter();
    }
}

void Zombie::Animate(int32_t zombieAnimationType) {
    _parts.zombieAnimController->ZombieAnimation(_zombieType,
                                                 static_cast<ZombieAnimationType>(zombieAnimationType));
}

void Zombie::RunAnimation() {
    Animate(static_cast<int32_t>(ZombieAnimationType::Run));
}

void Zombie::SetAnimationSpeed(int32_t speed) {
    _parts.zombieAnimController->ChangeAnimationSpeed(speed);
}

void Zombie::FaceCamera(Engine::Transform& transform) const {
    transform.SetRotation(_gameController->CameraTransform()->Rotation());
}

void Zombie::SetZombie(const WaveData& curWave, Engine::Decimal health, Engine::Decimal attack,
                       int32_t coinsMulty) {
    _currentWave = &curWave;
    _coinsForKillingTemp = Engine::SaturatingMul(coinsMulty, _coinsForKilling);
    _currentHealth = health;
    _maxHealth = health;
    _currentAttackForce = attack;
    _slowDownCardvalue = 1;
    if (_parts.healthBar->ActiveSelf()) {
        _parts.healthBar->SetActive(false);
        _parts.healhFillAmount->SetFill(1);
    }
    _parts.rigidbody->SetKinematic(false);
    _parts.rigidbody->SetVelocity({});
    // Bullets of a previous life no longer concern this one.
    _booletsThatAimed.clear();
    _radiusOfViewCharacter = _characterController->MaxDistance();
    Engine::Vector3 target = _characterTransform->Position();
    target.y = _parts.skinTr->Position().y;
    _parts.skinTr->LookAt(target);
    _parts.coll->SetEnabled(true);
    _contactReach = _parts.coll->BoundingRadius();
    _contactOffset = (_parts.coll->WorldCenter() - GetTransform().Position()).Magnitude();
    _isAlive = true;
    // A life starts walking at the tower at full pace, whatever held the last one when it ended.
    _moveBack = 1;
    SetAnimationSpeed(1);
    RunAnimation();
    _canMove = true;
    _zombieOff = false;
}

void Zombie::MoveToMainCharacter() {
    const Engine::Vector3 toCharacter = _characterTransform->Position() - GetTransform().Position();
    const float distance = toCharacter.Magnitude();
    _moveDir = distance > MinDirection ? toCharacter / distance : Engine::Vector3::Zero();
    const float f = CheckAndSetSlowDownCard();
    const float step = GetTime().DeltaTime() * _speed * _slow * f * static_cast<float>(_moveBack);
    // The walk is given in the zombie's own axes; the root is never rotated, so they are the world's.
    // Unturned and with no turned parent, its axes are the world's exactly: the turn is left out.
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 walk = _moveDir * step;
    const bool unturned =
        transform.WorldIsLocal() && transform.LocalRotation() == Engine::Quaternion::Identity();
    transform.Translate(unturned ? walk : transform.TransformDirection(walk));
}

float Zombie::CheckAndSetSlowDownCard() {
    if (!_cardsController->HasActiveCard(CardsType::SlowDown)) {
        return 1;
    }
    if (_slowDownCardvalue == 1) {
        _slowDownCardvalue = 1 - _cardsController->GetCardVelue(CardsType::SlowDown) / 100.0f;
    }
    return _slowDownCardvalue;
}

void Zombie::OnTriggerEnter(Engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "Boolet") {
        if (Boolet* boolet = other.Owner().GetComponent<Boolet>()) {
            HitZombie(*boolet);
        }
    } else if (tag == "Player") {
        _goTransform = &other.GetTransform();
        _tower = &other;
        _canMove = false;
        ZombieAttack();
    }
}

void Zombie::ZombieAttack() {
    if (Owner().ActiveInHierarchy() && IsPlaying() && _isAlive) {
        Animate(static_cast<int32_t>(ZombieAnimationType::Punch));
        _attackTween = GetScene().GetTweens().DelayedCall(_attackSpeed, [this] { PunchLands(); });
    } else {
        _zombieOff = true;
    }
}

void Zombie::PunchLands() {
    // A punch begun before a death or a push-back that has since ended lands on nobody.
    if (_zombieOff || !_isAlive) {
        return;
    }
    CharacterHit();
    HitZombieBySpike();
    if (_characterController->IsDead()) {
        Animate(static_cast<int32_t>(ZombieAnimationType::Biting));
        return;
    }
    _attackReloadTween = GetScene().GetTweens().DelayedCall(PunchPause, [this] {
        if (!_zombieOff) {
            ZombieAttack();
        }
    });
}

void Zombie::ResumeAfterPush() {
    // A zombie killed while it was pushed stays where it fell.
    if (!_isAlive) {
        return;
    }
    if (TouchesTower()) {
        _canMove = false;
        ZombieAttack();
    } else {
        _canMove = true;
    }
}

bool Zombie::TouchesTower() const {
    if (_tower == nullptr || !_tower->IsActiveAndEnabled()) {
        return false;
    }
    // Zombie and tower stand upright on the same ground, so they touch when their axes are closer than
    // the two radii: measured at the tower's middle height, clear of its rounded ends.
    Engine::Vector3 axis = _parts.coll->WorldCenter();
    axis.y = _tower->WorldCenter().y;
    return _tower->DistanceTo(axis) <= _parts.coll->Radius();
}

void Zombie::CharacterHit() {
    _characterController->GetHit(_currentAttackForce);
}

void Zombie::HitZombieBySpike() {
    // The punch that kills the survivor lands its spikes after the run is lost: they hurt nobody then.
    if (!IsPlaying() || _characterController->ImproveDeffenceIndex() < SpikeStage) {
        return;
    }
    _spikedDamage =
        _improveController->DefenceImprovesInGame()[static_cast<size_t>(ImproveDefence::SpikedSkin)];
    if (_spikedDamage >= Engine::Decimal(1)) {
        GetHitText(Engine::Decimal::Truncate(_spikedDamage), false); // the whole part, however large
    }
    _currentHealth = _currentHealth - _spikedDamage;
    if (_currentHealth <= Engine::Decimal(0)) {
        Death(true);
    }
}

void Zombie::HitZombie(Boolet& boolet) {
    boolet.Owner().SetActive(false);
    // A shot still in flight when the survivor dies lands on a field that no longer counts.
    if (!_isAlive || !IsPlaying() || CheckInstantKill()) {
        return;
    }
    CheckAndParalysis();
    if (_prefsController->IsBloodOn()) {
        _parts.blood->Play();
    }
    const Engine::Decimal power = boolet.AttackPower();
    _currentHealth = _currentHealth - power;
    GetHitText(power, boolet.IsCritical());
    _characterController->Vampirism(power);
    // Slowed at most once per life.
    if (boolet.SlowStrike() != 0 && _slow == 1) {
        _slow = 1 - boolet.SlowStrike();
    }
    if (AtOrBelowZero(_currentHealth)) {
        Death(true);
    } else {
        SetHitSound();
    }
    if (!_isAlive) {
        return;
    }
    if (boolet.KnockbackForce() != 0) {
        _parts.rigidbody->AddImpulse(-_moveDir * (boolet.KnockbackForce() / KnockbackDivisor));
        RunAnimation();
        _zombieOff = true;
        _knockbackTween = GetScene().GetTweens().DelayedCall(KnockbackTime, [this] {
            _parts.rigidbody->SetKinematic(true);
            _parts.rigidbody->SetKinematic(false);
            _parts.rigidbody->SetVelocity({});
            _zombieOff = false;
            _attackTween.Reset();
            _attackReloadTween.Reset();
            ResumeAfterPush();
        });
    }
    if (!_parts.healthBar->ActiveSelf()) {
        _parts.healthBar->SetActive(true);
    }
    if (!AtOrBelowZero(_maxHealth)) {
        // Only drawn: a fraction of doubles is within a float's rounding of the exact one, at a tenth
        // of its cost on every hit.
        _parts.healhFillAmount->SetFill(
            static_cast<float>(_currentHealth.ToDouble() / _maxHealth.ToDouble()));
    }
}

bool Zombie::CheckInstantKill() {
    if (_zombieType == ZombieType::Boss || !_cardsController->HasActiveCard(CardsType::InstantKill)) {
        return false;
    }
    _tempValue = GetScene().GetRandom().Value();
    if (_tempValue <= _cardsController->GetCardVelue(CardsType::InstantKill) / 100.0f) {
        _currentHealth = Engine::Decimal(0);
        CardIconAnimation(_cardsController->CardIcon(CardsType::InstantKill));
        Death(true);
        return true;
    }
    return false;
}

void Zombie::CheckAndParalysis() {
    if (!_cardsController->HasActiveCard(CardsType::Paralysis)) {
        return;
    }
    _tempValue = GetScene().GetRandom().Value();
    if (_tempValue <= _cardsController->GetCardVelue(CardsType::Paralysis) / 100.0f) {
        _canMove = false;
        SetAnimationSpeed(0);
        CardIconAnimation(_cardsController->CardIcon(CardsType::Paralysis));
        _paralysisTween = GetScene().GetTweens().DelayedCall(ParalysisTime, [this] {
            // A zombie that died meanwhile keeps still through its death, as after a knock-back.
            if (_isAlive) {
                _canMove = true;
                SetAnimationSpeed(1);
            }
        });
    }
}

void Zombie::MoveBack(float duration, const std::string& icon) {
    if (_zombieOff) {
        return;
    }
    _canMove = true;
    _zombieOff = true;
    _moveBack = -1;
    CardIconAnimation(icon);
    RunAnimation();
    _moveBackTween = GetScene().GetTweens().DelayedCall(duration, [this] {
        _moveBack = 1;
        _zombieOff = false;
        ResumeAfterPush();
    });
}

void Zombie::AddBooletWichAim(Engine::GameObject& boolet) {
    // A long life under fire would grow the list without end: once it is full, drop the bullets that
    // have landed or fly for another target, so it holds at most the bullets in flight.
    if (_booletsThatAimed.size() == _booletsThatAimed.capacity()) {
        std::erase_if(_booletsThatAimed, [this](Engine::GameObject* b) {
            if (!b->ActiveSelf()) {
                return true; // landed: no need to look for its shot
            }
            const Boolet* shot = b->GetComponent<Boolet>();
            return shot == nullptr || shot->Target() != this;
        });
    }
    _booletsThatAimed.push_back(&boolet);
}

void Zombie::Death(bool isDeathFromCharacter) {
    // A zombie dies once a life, also while the push-back card walks it away.
    if (!_isAlive) {
        return;
    }
    _isAlive = false;
    _canMove = false;
    _zombieOff = true;
    SetAnimationSpeed(1);
    for (Engine::GameObject* boolet : _booletsThatAimed) {
        // A recorded bullet that already hit and flies again for another target is left alone.
        Boolet* b = boolet->GetComponent<Boolet>();
        if (boolet->ActiveSelf() && b != nullptr && b->Target() == this) {
            boolet->SetActive(false);
        }
    }
    Animate(static_cast<int32_t>(ZombieAnimationType::Death));
    _booletsThatAimed.clear();
    if (isDeathFromCharacter) {
        // A kill writes the run's pay, the achievements and the quests: one commit to the profile for
        // them all rather than one each, and none of them kept without the others.
        GetPlatform().Store().Atomically([this] {
            _gameController->SetZombieDeath(_zombieType, _capsForKilling, _coinsForKillingTemp,
                                            _zombieType == ZombieType::Boss ? &GetTransform() : nullptr);
            TextRisingAnimation();
            SetQuests();
        });
        SetDeathSound();
    }
    _parts.coll->SetEnabled(false);
    if (_parts.healthBar->ActiveSelf()) {
        _parts.healthBar->SetActive(false);
        _parts.healhFillAmount->SetFill(1);
    }
    _deathTween = GetScene().GetTweens().DelayedCall(DeathToPool, [this] { Owner().SetActive(false); });
}

void Zombie::GetHitText(Engine::Decimal value, bool isCritical) {
    if (!_prefsController->IsHitsOn()) {
        return;
    }
    // A punch still running is finished first, so the text starts from its resting turn.
    _hitTween.Complete();
    // A crowd under one gun takes the same damage hit after hit: the text it already shows stays.
    if (!_hitTextShown || value != _hitTextValue) {
        _parts.hits->SetText(Abbreviate::AbbreviateNumber(value, false));
        _hitTextValue = value;
        _hitTextShown = true;
    }
    _parts.hits->SetColor(isCritical ? CriticalColor : Engine::Color::White());
    FaceCamera(*_parts.hitTr);
    _parts.hitTr->Owner().SetActive(true);
    _hitTween = GetScene()
                    .GetTweens()
                    .PunchRotation(*_parts.hitTr, {1, 1, 10}, HitPunchTime, 10, 1)
                    .SetEase(Engine::Ease::Linear)
                    .OnComplete([this] { _parts.hitTr->Owner().SetActive(false); });
}

void Zombie::TextRisingAnimation() {
    if (!_prefsController->IsIncomeOn()) {
        return;
    }
    // A rise still running is finished first, so the text starts from its resting place.
    _incomeTween.Complete();
    _parts.textCaps->SetText(
        "+" + std::to_string(Engine::SaturatingMul(_gameController->CapsMulty(), _capsForKilling)));
    Engine::Transform& tr = *_parts.capsRewardAfterKilling;
    FaceCamera(tr);
    tr.Owner().SetActive(true);
    const Engine::Vector3 start = tr.LocalPosition();
    _incomeTween = GetScene()
                       .GetTweens()
                       .MoveLocal(tr, start + Engine::Vector3{0, IncomeRise, 0}, IncomeRiseTime)
                       .SetEase(Engine::Ease::Linear)
                       .OnComplete([this] {
                           Engine::Transform& t = *_parts.capsRewardAfterKilling;
                           t.Owner().SetActive(false);
                           t.SetLocalPosition(t.LocalPosition() - Engine::Vector3{0, IncomeRise, 0});
                       });
}

void Zombie::CardIconAnimation(const std::string& icon) {
    _parts.cardIcon->SetSprite(icon);
    FaceCamera(_parts.cardIcon->GetTransform());
    Engine::Tweens& tweens = GetScene().GetTweens();
    _cardIconTween = tweens.Sequence();
    _cardIconTween->Append(tweens.Fade(*_parts.cardIcon, 1, CardIconFadeTime).SetEase(Engine::Ease::Linear))
        .Append(tweens.Fade(*_parts.cardIcon, 0, CardIconFadeTime).SetEase(Engine::Ease::Linear));
}

void Zombie::SetQuests() {
    auto achievement = [this](AchievementType type) {
        _achievementsController->SetAchievementValue(type, 1, false);
    };
    auto quest = [this](DailyQuestType type) {
        if (_dailyQuestController->HasDailyQuestType(type)) {
            _dailyQuestController->SetProgressDailyQuest(type, 1, false);
        }
    };
    switch (_zombieType) {
    case ZombieType::Simple:
        achievement(AchievementType::Kill_N_SimpleZombies);
        break;
    case ZombieType::Speede:
        achievement(AchievementType::Kill_N_SpeedeZombies);
        quest(DailyQuestType::Kill_10_Speede_Zombies);
        quest(DailyQuestType::Kill_20_Speede_Zombies);
        break;
    case ZombieType::Tank:
        achievement(AchievementType::Kill_N_TankZombies);
        break;
    case ZombieType::Distance:
        achievement(AchievementType::Kill_N_RangedZombies);
        break;
    case ZombieType::Boss:
        achievement(AchievementType::Kill_N_Bosses);
        quest(DailyQuestType::Kill_1_Boss);
        quest(DailyQuestType::Kill_2_Bosses);
        break;
    }
    achievement(AchievementType::Kill_N_Enemies);
    quest(DailyQuestType::Kill_100_Enemies);
    quest(DailyQuestType::Kill_50_Enemies);
    quest(DailyQuestType::Kill_25_Enemies);
}

void Zombie::SetHitSound() {
    switch (_zombieType) {
    case ZombieType::Speede:
        _audioController->PlayAudioClip(AudioClipTypes::SpeedeZombieHit);
        break;
    case ZombieType::Tank:
        _audioController->PlayAudioClip(AudioClipTypes::TankZombieHit);
        break;
    case ZombieType::Boss:
        _audioController->PlayAudioClip(AudioClipTypes::BossZombieHit);
        break;
    default:
        _audioController->PlayAudioClip(AudioClipTypes::SimpleZombieHit);
        break;
    }
}

void Zombie::SetDeathSound() {
    switch (_zombieType) {
    case ZombieType::Speede:
        _audioController->PlayAudioClip(AudioClipTypes::SpeedeZombieDeath);
        break;
    case ZombieType::Tank:
        _audioController->PlayAudioClip(AudioClipTypes::TankZombieDeath);
        break;
    case ZombieType::Boss:
        _audioController->PlayAudioClip(AudioClipTypes::BossZombieDeath);
        break;
    default:
        _audioController->PlayAudioClip(AudioClipTypes::SimpleZombieDeath);
        break;
    }
}

void Zombie::OnDisable() {
    OnDeactivated();
}

void Zombie::OnDeactivated() {
    _slow = 1;
    // The pending steps of a life end with it: a zombie reused from the pool must not land an old
    // punch, walk again after an old push or vanish at an old death's timer.
    _life.Reset();
}

void Zombie::OnDestroy() {}

} // namespace Game
