#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards/Card.h"
#include "game/cards/CardsData.h"
#include "game/economy/ImproveData.h"
#include "game/quests/QuestsData.h"
#include "game/rewards/StoreData.h"
#include "game/services/ServiceLinks.h"
#include "game/flow/GameController.h"
#include "game/scene/UiFactory.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/UI.h"

namespace Game {

class GameImproveItem;

// The screens of the main scene, one builder per file: the menu (MenuScreen.cpp), the battle screen
// (BattleScreen.cpp), the pop-ups (PopUps.cpp) and the layers over them (Overlays.cpp). BuildMainScene
// calls them in drawing order; each adds its layer under the UI root and fills its part of the widget
// lists, which are handed to their components once every screen is built.
struct ScreenBuild {
    ScreenBuild(UiFactory& factory, const GameControllerLinks& controllers, GameController& gameController,
                Engine::Transform* uiRoot)
        : ui(factory), links(controllers), game(gameController), root(uiRoot) {}

    UiFactory& ui;
    const GameControllerLinks& links;
    GameController& game;
    Engine::Transform* root;
    UIController::Widgets widgets;
    GameUI::Widgets gameWidgets;
    FixedLayoutTargets layout;
    // Made by one screen, wired after all of them.
    Engine::GameObject* shopContent = nullptr;
    Engine::GameObject* battleTab = nullptr;
    Engine::Button* playButton = nullptr;
    GameUI* gameUI = nullptr;
    // The prices in bullets the wallet re-colours when the player cannot pay them.
    std::vector<Engine::Text*> bulletPrices;
};

void BuildMenuScreen(ScreenBuild& build);
void BuildBattleScreen(ScreenBuild& build);
void BuildPopUps(ScreenBuild& build);
// The air drop's pop-up content (AirDropScreen.cpp), in the frame the pop-ups made.
void BuildAirDropPanel(ScreenBuild& build);
void BuildOverlays(ScreenBuild& build);
// The tutorial's layer between the reward panels and the final screen (TutorialScreen.cpp): a window per
// step with its hands and arrows, the shared speech box and Next, and the greeting's start control.
void BuildTutorial(ScreenBuild& build);
// The frame-rate label over every screen (MenuScreen.cpp), hidden until the player asks for it.
void BuildFpsDisplay(ScreenBuild& build);
// The chapter map on the battle tab with its reward panel and skip offer; after the layers it fills.
void BuildChapterMap(ScreenBuild& build);
// The rate-us pop-up's question, thanks and privacy control (RateUsScreen.cpp), in the frame the pop-ups
// made.
void BuildRateUsScreen(ScreenBuild& build, const ServiceLinks& links);
// The settings pop-up's switches, language and privacy control, the pause menu's switches and the menu's
// settings button (SettingsScreen.cpp), in the frames the pop-ups made and on the battle tab.
void BuildSettings(ScreenBuild& build, const ServiceLinks& links);
// The upgrades: the menu's upgrade tab (UpgradeMenuScreen.cpp) and the battle's bottom panels of
// in-battle upgrades (BattleUpgradesScreen.cpp), both built after the screens that hold them.
void BuildUpgradeMenuScreen(ScreenBuild& build, const ImproveCatalogue& data);
void BuildBattleUpgradesScreen(ScreenBuild& build, const ImproveCatalogue& data);
// The shop tab's shelves with the box pop-ups (StoreScreen.cpp), and the free-loot pop-up with its button
// on the battle tab (FreeLootScreen.cpp); both after the pop-up layer they fill.
void BuildStoreScreen(ScreenBuild& build, const StoreData& data, const CardsCatalogue& cards);
void BuildFreeLootScreen(ScreenBuild& build, const StoreData& data);
// The cards tab with its slots, collection and info pop-up (CardsScreen.cpp), and the contents of the box
// and simple reward panels (RewardPanelsScreen.cpp); both after the pop-ups and overlays they fill.
void BuildCardsScreen(ScreenBuild& build, const CardsCatalogue& data);
void BuildRewardPanelsScreen(ScreenBuild& build, const CardsCatalogue& data);
// The quests window with its daily and achievements pages and the menu's quests button (QuestsScreen.cpp);
// after the pop-ups and the battle tab it fills.
void BuildQuestsScreen(ScreenBuild& build, const QuestsData& data);
// A card's face as every card view shows it, filling its parent box of `size`.
Card::Widgets BuildCardFace(UiFactory& ui, Engine::Transform* parent, Engine::Vector2 size);

// One upgrade item of a row, as both upgrade screens draw it: the price's icon and the text size.
struct ImproveItemLook {
    std::string priceSprite;
    Engine::Color iconColor;
    float fontSize;
};
// The three upgrade panels' tab captions, by ImproveType, in the menu and in battle.
inline constexpr std::array<std::string_view, 3> kImprovePanelTerms{"Attack Panel", "Defence Panel",
                                                                    "Profit Panel"};
float ImproveItemX(size_t index);
GameImproveItem& BuildImproveItem(UiFactory& ui, Engine::Transform* row, size_t index, Engine::Vector2 size,
                                  std::string name, std::string_view nameTerm, ImproveValueView view,
                                  const ImproveItemLook& look, std::function<void()> action);

// The reference layout's anchor points and the screens' shared colours.
namespace Layout {
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kBottom{0.5f, 0};
constexpr Engine::Vector2 kCenter{0.5f, 0.5f};
constexpr Engine::Vector2 kTopLeft{0, 1};
constexpr Engine::Vector2 kTopRight{1, 1};

inline const Engine::Color kPanel{0.1f, 0.12f, 0.16f, 0.92f};
inline const Engine::Color kBar{0.18f, 0.2f, 0.26f, 1};
inline const Engine::Color kFill{0.3f, 0.8f, 0.35f, 1};
inline const Engine::Color kHighlight{1, 0.8f, 0.2f, 1};
// Dims what lies under a pop-up, so its frame reads on any screen.
inline const Engine::Color kShade{0, 0, 0, 0.6f};
} // namespace Layout

inline PanelLayer LayerOf(Engine::GameObject& object) {
    return {object.GetComponent<Engine::Canvas>(), object.GetComponent<Engine::CanvasGroup>()};
}

// A layer that starts switched off: not drawn and taking no clicks.
inline void Hide(const PanelLayer& layer) {
    layer.canvas->SetEnabled(false);
    layer.group->SetInteractable(false);
}

} // namespace Game
