#include "game/rewards/AirDropRewardController.h"

#include <utility>

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/profile/PrefsController.h"
#include "game/rewards/AirDrop.h"
#include "game/rewards/AirDropRewardControllerUI.h"
#include "game/rewards/BoxRewardController.h"
#include "game/ui/UIController.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void AirDropRewardController::SetAirDropParts(BoxRewardController* boxRewardController,
                                              Game::AirDrop* airDrop) {
    Engine::RequireLinks("AirDropRewardController",
                         {{"boxRewardController", boxRewardController}, {"airDrop", airDrop}});
    _boxRewardController = boxRewardController;
    _airDrop = airDrop;
}

void AirDropRewardController::SetAirDropRewardControllerUI(
    AirDropRewardControllerUI* airDropRewardControllerUI) {
    Engine::RequireLinks("AirDropRewardController",
                         {{"airDropRewardControllerUI", airDropRewardControllerUI}});
    _airDropRewardControllerUI = airDropRewardControllerUI;
}

void AirDropRewardController::Start() {
    // The two builders that hand over the battle's pieces and the panel must both have run.
    Engine::RequireLinks("AirDropRewardController",
                         {{"boxRewardController", _boxRewardController},
                          {"airDrop", _airDrop},
                          {"airDropRewardControllerUI", _airDropRewardControllerUI}});
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _UIController = _gameController->UIController();
    _moneyController = _gameController->MoneyController();
    _gameSpeedController = _gameController->GameSpeedController();
    _rewardSelector.emplace(std::move(_rewardData));
}

bool AirDropRewardController::InPlay() const {
    return _gameController->GameState() == GameState::Play;
}

void AirDropRewardController::CheckAirDrop() {
    if (AirDropIsActive()) {
        return;
    }
    CheckAirDrop(GetScene().GetRandom().Value());
}

void AirDropRewardController::CheckAirDrop(float draw) {
    // One box at a time; the waves it stays on the ground do not count towards the next.
    if (AirDropIsActive()) {
        return;
    }
    ++_levelCounter;
    if (_levelCounter >= WavesBeforeDrop && draw <= DropChance) {
        AirDrop();
        _levelCounter = 0;
    }
}

void AirDropRewardController::ResetAirDrop() {
    _levelCounter = 0;
}

void AirDropRewardController::AirDrop() {
    _airDropRewardTemp = _rewardSelector->SelectReward(_prefsController->MaxLevel(), GetScene().GetRandom());
    _airDrop->AirDropping();
}

void AirDropRewardController::OpenAirDropPanel() {
    // A tap counts only on a box still waiting, during the run, and not under another pop-up or reward
    // panel (the pause menu keeps its clock; the panel open already is not opened twice).
    const UIController::Widgets& w = _UIController->GetWidgets();
    if (!InPlay() || !AirDropIsActive() || !_airDropRewardTemp || w.interactive.canvas->Enabled() ||
        w.reward.canvas->Enabled()) {
        return;
    }
    _airDropRewardControllerUI->SetAirDropPanel(_airDropRewardTemp->Type(), _airDropRewardTemp->Count());
    _UIController->ActiveAirDrop(true);
    _panelOpen = true;
    _boxRewardController->PauseTweens();
    GetScene().GetTime().SetTimeScale(0);
}

void AirDropRewardController::CloseAirDropPanel() {
    if (!_panelOpen) {
        return;
    }
    _panelOpen = false;
    _UIController->ActiveAirDrop(false);
    _gameSpeedController->SetGameSpeed(_gameSpeedController->CurrentGameSpeed());
    _boxRewardController->ResumeTweens();
}

void AirDropRewardController::GetAirDropReward() {
    // Paid once, for the box whose panel is open, during the run.
    if (!_panelOpen || !InPlay() || !AirDropIsActive() || !_airDropRewardTemp) {
        return;
    }
    const AirDropReward reward = *_airDropRewardTemp;
    _airDropRewardTemp.reset();
    _panelOpen = false;
    _UIController->ActiveAirDrop(false);
    _moneyController->GetReward(reward.Type(), reward.Count());
    _boxRewardController->BoxDisable();
    // The reward's panel shows over a stopped game; its close control lets the clock run again.
    GetScene().GetTime().SetTimeScale(0);
}

void AirDropRewardController::DeactivateBoxOnComplete() {
    _airDrop->CancelDrop();
    if (_panelOpen) {
        _panelOpen = false;
        _UIController->ActiveAirDrop(false);
    }
    _airDropRewardTemp.reset();
    if (AirDropIsActive()) {
        _boxRewardController->BoxDisable();
    }
}

bool AirDropRewardController::AirDropIsActive() const {
    return _boxRewardController->BoxIsActive();
}

} // namespace Game
