#pragma once

#include <array>
#include <cstdint>

#include "game/flow/enums/Enums.h"
#include "game/rewards/StoreData.h"
#include "platform/Component.h"
#include "platform/DateTime.h"

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

class AdsController;
class MoneyController;
class PrefsController;
class Timer;

// The free loot of the menu: five slots taken one after another through the reward button, then a wait
// with a countdown until they return. A red dot on the menu's button shows that loot is waiting. The
// next slot and the wait's start are kept in the profile; the wait is measured on the wall clock.
class LootSearchingController : public Engine::Component {
public:
    static constexpr size_t kSlots = StoreData::kLootSlots;

    // Everything the scene builder wires, every field required; arrays are indexed by slot.
    struct Widgets {
        Engine::GameObject* searchingPanel = nullptr;
        Engine::GameObject* tommorowText = nullptr;
        std::array<Engine::GameObject*, kSlots> locksOrMarks{};
        std::array<Engine::Image*, kSlots> locksOrMarksImages{};
        std::array<Engine::GameObject*, kSlots> takeButtons{}; // shown on the open slot only
        std::array<Engine::Text*, kSlots> prices{};
        Timer* timer = nullptr;
        Engine::GameObject* redAlarm = nullptr;
    };
    void SetWidgets(Widgets widgets);
    // Scene wiring: the slots' rewards and the wait's length.
    void SetLootData(const StoreData& data);

    void SetLoot();
    void CheckGetLoot(int index);
    // Pays slot index (0 to 4) when its reward is granted; only the next slot pays.
    void GotLoot(int index);
    void ResetLoot();
    Engine::TimeSpan CheckTimeLeft();
    void SetPrices();
    void ActiveAlarm(bool active);

    const Widgets& GetWidgets() const { return _w; }

protected:
    void Start() override;

private:
    int32_t AvailableIndex() const;

    Widgets _w;
    std::array<RewardType, kSlots> _rewardTypes{};
    std::array<int32_t, kSlots> _rewardCount{};
    int32_t _hours = 0;
    PrefsController* _prefsController = nullptr;
    MoneyController* _moneyController = nullptr;
    AdsController* _adsController = nullptr;
    Engine::TimeSpan _timeSpanTemp{0};
    Engine::DateTime _dateTime;
};

} // namespace Game
