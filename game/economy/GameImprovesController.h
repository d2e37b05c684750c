#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/economy/ImproveData.h"
#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Decimal.h"

namespace Engine {
class Canvas;
class ContentSizeFitter;
class GameObject;
class ScrollContent;
} // namespace Engine

namespace Game {

class AudioController;
class CharacterController;
class DifficultyManager;
class GameController;
class GameImproveItem;
class ImproveController;
class MoneyController;
class PrefsController;
class TutorialController;

// The in-battle upgrades bought with caps: the run's values (the very arrays the permanent upgrades hand
// to the run, which the battle reads), prices and purchase counts, and the battle's bottom panels of
// upgrade items with their tabs. Every run starts again from the permanent values; the counts are saved
// with each wave so that a resumed run gets its purchases back.
class GameImprovesController : public Engine::Component {
public:
    // Scene builder: the assets first, then the items (one per kind), rows, tab canvases and lists of
    // each panel (by ImproveType) and the defence panel's filler.
    struct Widgets {
        std::array<std::vector<GameImproveItem*>, 3> items;
        std::array<std::vector<Engine::GameObject*>, 3> containers;
        std::array<Engine::Canvas*, 3> canvases{};
        std::array<Engine::GameObject*, 3> tabMarks{}; // the mark under the open panel's tab
        std::array<Engine::ContentSizeFitter*, 3> fitters{};
        std::array<Engine::ScrollContent*, 3> scrolls{};
        Engine::GameObject* whiteQuad = nullptr;
    };
    void SetWidgets(Widgets widgets);
    const Widgets& GetWidgets() const { return _w; }
    void SetImproveData(const ImproveCatalogue& data);

    // A run starts (ImproveController::SetImprovesForGame): the run's values and what each panel shows.
    void SetImprovesValues(std::vector<Engine::Decimal>& attackImproves,
                           std::vector<Engine::Decimal>& defenceImproves,
                           std::vector<Engine::Decimal>& profitImproves);
    void SetAttackImprove(int improveItemsShouldBe, int improveContainersShouldBe);
    void SetDefense(int improveItemsShouldBe, int improveContainersShouldBe);
    void SetProfitImprove(int improveItemsShouldBe, int improveContainersShouldBe);
    void SetImprovesScrollUI(int attackIndex, int defenceIndex, int profitIndex);

    // The tap on an item of the open panel, and the panel tabs.
    void SetImprove(int improveIndex);
    void OpenImproveCanvas(int canvasIndex);
    ImproveType PanelImproveType() const { return _panelImproveType; }

    // Locks every item whose price is beyond the caps.
    void CheckAvailableGameImproves();
    void SetMax(ImproveType improveType, int index);
    void TempMax(ImproveType improveType, int index);
    void LockImprove(ImproveType improveType, int index, bool isLocked);

    // The counts saved with the last wave, each as long as its panel.
    std::vector<int32_t> GetAttackImprovesInGameSaved() const;
    std::vector<int32_t> GetDefenceImprovesInGameSaved() const;
    std::vector<int32_t> GetProfitImprovesInGameSaved() const;

    // The run's values and purchase counts by kind, and the caps prices.
    std::vector<Engine::Decimal>& AttackImprovesInGame() { return *_values[0]; }
    std::vector<Engine::Decimal>& DefenceImprovesInGame() { return *_values[1]; }
    std::vector<Engine::Decimal>& ProfitImprovesInGame() { return *_values[2]; }
    const std::vector<int32_t>& AttackCounters() const { return _counters[0]; }
    const std::vector<int32_t>& DefenceCounters() const { return _counters[1]; }
    const std::vector<int32_t>& ProfitCounters() const { return _counters[2]; }
    const std::vector<int32_t>& Prices(ImproveType type) const { return _caps[static_cast<size_t>(type)]; }

protected:
    void Start() override;

private:
    void ResetPanels();
    void Show(ImproveType type, int items, int rows);
    // Gives true when the step reached the bound.
    bool ValueStep(ImproveType type, size_t index);
    void PriceStep(ImproveType type, size_t index);
    void FollowUp(ImproveType type, size_t index);
    void SetValuesIfRunNotCompleted();
    std::vector<int32_t> Saved(ImproveType type) const;
    GameImproveItem* Item(ImproveType type, int index) const;

    Widgets _w;
    ImproveCatalogue _data;
    // The run's values belong to the permanent upgrades; until the first run they are empty lists here.
    std::array<std::vector<Engine::Decimal>, 3> _noValues;
    std::array<std::vector<Engine::Decimal>*, 3> _values{&_noValues[0], &_noValues[1], &_noValues[2]};
    std::array<std::vector<int32_t>, 3> _counters;      // InGameAttackImprovesCounters, ...
    std::array<std::vector<int32_t>, 3> _caps;          // _attackImprovesCaps, ...
    std::array<std::vector<float>, 3> _capsCoefficient; // _capsAttackCoefficient, ...
    ImproveType _panelImproveType = ImproveType::Attack;

    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    ImproveController* _improveController = nullptr;
    MoneyController* _moneyController = nullptr;
    AudioController* _audioController = nullptr;
    TutorialController* _tutorialController = nullptr;
    DifficultyManager* _difficultyManager = nullptr;
    CharacterController* _characterController = nullptr;
};

} // namespace Game
