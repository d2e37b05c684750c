#pragma once

#include <cstdint>
#include <optional>

#include "game/flow/enums/Enums.h"
#include "game/rewards/AirDropReward.h"
#include "game/rewards/AirDropRewardData.h"
#include "game/rewards/AirDropRewardSelector.h"
#include "platform/Component.h"

namespace Game {

class AirDrop;
class AirDropRewardControllerUI;
class BoxRewardController;
class GameController;
class GameSpeedController;
class MoneyController;
class PrefsController;
class UIController;

// The air drop during battle. The wave controller counts each new wave here; from the fifth wave after
// the run's start or the last drop, each new wave may send a plane with a box. Tapping the box opens its
// panel over a stopped game; the panel's reward button (a video reward) pays the drawn reward once. A box
// left alone vanishes after its time; the return to the menu clears it without a reward.
class AirDropRewardController : public Engine::Component {
public:
    // New waves counted before a drop may come.
    static constexpr int32_t WavesBeforeDrop = 5;
    // The chance of a drop at each new wave from then on.
    static constexpr float DropChance = 0.33f;

    // Wiring (scene builders): the box and drop sequence of the battle, and the panel's view; each
    // required. The reward tables come from the data.
    void SetAirDropParts(BoxRewardController* boxRewardController, Game::AirDrop* airDrop);
    void SetAirDropRewardControllerUI(AirDropRewardControllerUI* airDropRewardControllerUI);
    void SetRewardData(AirDropRewardData data) { _rewardData = std::move(data); }

    // The wave controller: each new wave, and the reset of a run.
    void CheckAirDrop();
    // The same with the wave's draw given (uniform in [0, 1]).
    void CheckAirDrop(float draw);
    void ResetAirDrop();
    // Draws the reward and sends the plane.
    void AirDrop();
    // The box tapped, and the panel's close control.
    void OpenAirDropPanel();
    void CloseAirDropPanel();
    // The video reward of the panel's reward button: pays the reward and takes the box away.
    void GetAirDropReward();
    // The return to the menu: a box on the ground goes without a reward.
    void DeactivateBoxOnComplete();
    bool AirDropIsActive() const;

    int32_t LevelCounter() const { return _levelCounter; }
    bool IsPanelOpen() const { return _panelOpen; }
    // The reward of the current drop, if one was drawn.
    const std::optional<AirDropReward>& AirDropRewardTemp() const { return _airDropRewardTemp; }
    const AirDropRewardSelector& RewardSelector() const { return *_rewardSelector; }

protected:
    void Start() override;

private:
    bool InPlay() const;

    AirDropRewardControllerUI* _airDropRewardControllerUI = nullptr;
    BoxRewardController* _boxRewardController = nullptr;
    Game::AirDrop* _airDrop = nullptr;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    UIController* _UIController = nullptr;
    MoneyController* _moneyController = nullptr;
    GameSpeedController* _gameSpeedController = nullptr;
    AirDropRewardData _rewardData;
    std::optional<AirDropRewardSelector> _rewardSelector;
    std::optional<AirDropReward> _airDropRewardTemp;
    int32_t _levelCounter = 0;
    bool _panelOpen = false;
};

} // namespace Game
