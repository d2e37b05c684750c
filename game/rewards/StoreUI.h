#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class GameObject;
class Image;
class LocalizedText;
class Text;
} // namespace Engine

namespace Game {

class AudioController;
class KeyAnimation;
class StoreController;
class UIController;

// The store's views: the box pop-up (picture, name, price or key), the box info pop-up, and the shelf
// (the key held for each box or its bullet price, the coin packs' amounts, the gasoline shelf and its
// video counter). The store's rules are StoreController's; the wallet refreshes the shelf's keys.
class StoreUI : public Engine::Component {
public:
    static constexpr size_t kBoxes = 3;

    // Everything the scene builder wires, every field required; arrays are indexed by BoxType.
    struct Widgets {
        // The box pop-up.
        Engine::Image* boxIcon = nullptr;
        Engine::LocalizedText* boxNameTextLPM = nullptr;
        Engine::Image* costImage = nullptr;
        Engine::Text* boxCostText = nullptr;
        // The box info pop-up.
        Engine::LocalizedText* boxInfoTextLPM = nullptr;
        std::array<Engine::GameObject*, kBoxes> boxInfoPanels{};
        // The shelf.
        std::array<KeyAnimation*, kBoxes> keysAnims{};
        std::array<Engine::Text*, kBoxes> keysCountText{};
        std::array<Engine::GameObject*, kBoxes> bullets{};
        std::vector<Engine::Text*> coinPacksText; // one per coin pack
        Engine::GameObject* gasolineInStore = nullptr;
        Engine::Text* gasolineVideoReward = nullptr;
    };
    void SetWidgets(Widgets widgets);
    const Widgets& GetWidgets() const { return _w; }

    // The localized names of the boxes, by BoxType.
    static constexpr std::array<std::string_view, kBoxes> kBoxesNameLoc{
        "Store Silver Box", "Store Golden Box", "Store Legendary Box"};
    // The price label's colours: with a key (by BoxType), and with bullets the player can or cannot pay.
    static constexpr std::array<Engine::Color, kBoxes> kKeysColorText{Engine::Color{0.8f, 0.85f, 0.9f, 1},
                                                                      Engine::Color{1, 0.8f, 0.2f, 1},
                                                                      Engine::Color{1, 0.45f, 0.75f, 1}};
    // The boxes' pictures are tinted by kind, and the symbols beside a price are the key's or the bullet's.
    static constexpr std::array<Engine::Color, kBoxes> kBoxColors{Engine::Color{0.5f, 0.53f, 0.58f, 1},
                                                                  Engine::Color{0.72f, 0.52f, 0.12f, 1},
                                                                  Engine::Color{0.58f, 0.2f, 0.5f, 1}};
    static constexpr Engine::Color kBulletColor{0.8f, 0.8f, 0.85f, 1};
    static constexpr Engine::Color kDefaultColor{1, 1, 1, 1};
    static constexpr Engine::Color kCantBuy{1, 0.25f, 0.2f, 1};

    // The box pop-up.
    void SetBoxPopUp(int boxType, bool hasKey, bool canBuy);
    void SetPopUp(const std::string& image, const std::string& name);
    void SetCost(bool hasKey, int boxType, bool canBuy);
    // The box info pop-up (its controls).
    void OpenBoxInfoPopUp(int boxIdex);
    void CloseBoxInfoPopUp();
    // The shelf.
    void SetBoxInStore(BoxType boxType, bool needActiveKey, int keyCount);
    void SetGasolineInStore();
    void SetGasolineVideoReward(int coint);
    void SetCoinsItems(int index, int coins);

protected:
    void Start() override;

private:
    Widgets _w;
    int _boxInfoIndex = 0;
    StoreController* _storeController = nullptr;
    UIController* _uIController = nullptr;
    AudioController* _audioController = nullptr;
};

} // namespace Game
