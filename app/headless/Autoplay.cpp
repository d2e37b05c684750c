#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayMenu.h"

#include <array>
#include <chrono>
#include <optional>
#include <cstdio>
#include <vector>

#include <fmt/format.h>

#include "game/battle/CharacterController.h"
#include "game/cards/ActiveCardsController.h"
#include "game/cards/CardsController.h"
#include "game/battle/Gun.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/WaveController.h"
#include "game/battle/Zombie.h"
#include "game/economy/GameImproveItem.h"
#include "game/economy/GameImprovesController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/flow/Init.h"
#include "game/flow/enums/Enums.h"
#include "game/ui/UIController.h"
#include "game/profile/PrefsController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/services/AdsController.h"
#include "game/scene/Scenes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace App {

bool StopRequested();

namespace {

using namespace Bot;

constexpr double FrameSeconds = 1.0 / 60.0; // the headless host's fixed step
constexpr int32_t FastestSpeed = 5;
constexpr int SpeedButtonPresses = 3; // x1 -> x2 -> x5 at most
// The loading scene's resume prompt and its yes button, as the scene builder names them.
constexpr std::string_view ResumePromptName = "ResumeGame";
constexpr std::string_view ResumeButtonName = "Resume";
// The revive offer's frame and its two buttons (game/scene/PopUps.cpp).
constexpr std::string_view OfferFrameName = "Frame";
constexpr std::string_view FreeReviveName = "HalfRevive";
constexpr std::string_view FullReviveName = "FullRevive";

// Presses the loading scene's resume button when its prompt is up, as a player would; true if pressed.
bool AnswerResumePrompt(Engine::Scene& scene) {
    if (scene.Name() != Game::LoadingSceneName || scene.FindComponent<Game::Init>() == nullptr) {
        return false;
    }
    Engine::GameObject* prompt = scene.Find(ResumePromptName);
    if (prompt == nullptr || !prompt->ActiveInHierarchy()) {
        return false;
    }
    Engine::Transform* yes = prompt->GetTransform().Find(ResumeButtonName);
    Engine::Button* button = yes != nullptr ? yes->Owner().GetComponent<Engine::Button>() : nullptr;
    return button != nullptr && button->Click();
}

// Remembers which zombies were alive last frame, so that a kill is counted once by its kind.
class KillCounter {
public:
    void Watch(Game::ObjectPoolingController* pools) {
        if (pools == _pools) {
            return;
        }
        _pools = pools;
        _zombies.clear();
        if (pools == nullptr) {
            return;
        }
        for (int k = 0; k < 5; ++k) {
            for (Game::Zombie* z : pools->GetZombieList(static_cast<Game::ZombieType>(k))) {
                _zombies.push_back({z, false});
            }
        }
    }
    void Count(std::array<int64_t, 5>& kills) {
        // Runs every frame over the whole pool: the flag sits beside its zombie, not in a packed bit vector.
        for (Watched& w : _zombies) {
            const bool alive = w.zombie->IsAlive();
            // A zombie that dies with health left was cleared away by the field, not killed.
            if (w.alive && !alive && w.zombie->CurrentHealth() <= Engine::Decimal(0)) {
                ++kills[static_cast<size_t>(w.zombie->GetZombieType())];
            }
            w.alive = alive;
        }
    }

private:
    struct Watched {
        Game::Zombie* zombie;
        bool alive;
    };
    Game::ObjectPoolingController* _pools = nullptr;
    std::vector<Watched> _zombies;
};

// One in-battle step with caps, the cheapest on offer in any panel, through the items' own actions.
// Gives the caps it cost, 0 when nothing was bought.
int32_t BuyBattleUpgrade(Game::GameController& game) {
    Game::GameImprovesController& improves = *game.GameImprovesController();
    const int32_t caps = game.MoneyController()->CapsCount();
    std::optional<Offer> best;
    for (Game::ImproveType panel : Panels) {
        const auto p = static_cast<size_t>(panel);
        const auto& items = improves.GetWidgets().items[p];
        for (size_t i = 0; i < items.size() && i < improves.Prices(panel).size(); ++i) {
            const Game::GameImproveItem& item = *items[i];
            const int32_t price = improves.Prices(panel)[i];
            if (item.Owner().ActiveSelf() && !item.IsMax() && !item.IsTempMax() &&
                (!best || price < best->price)) {
                best = Offer{panel, static_cast<int>(i), price};
            }
        }
    }
    if (!best || best->price > caps) {
        return 0;
    }
    improves.OpenImproveCanvas(static_cast<int>(best->panel));
    improves.SetImprove(best->index);
    return std::max(0, caps - game.MoneyController()->CapsCount());
}

// Takes the open revive offer as a player would, through its buttons: the free revive, else the full one
// when the bullets pay for it. True when the survivor is back in play.
bool TakeReviveOffer(Game::GameController& game) {
    const Engine::Canvas* offer = game.UIController()->GetWidgets().interactiveCanvases.at(
        static_cast<size_t>(Game::InteractivePanels::RevivePopUp));
    if (!offer->Enabled()) {
        return false;
    }
    const auto press = [offer](std::string_view name) {
        Engine::Transform* frame = offer->Owner().GetTransform().Find(OfferFrameName);
        Engine::Transform* at = frame != nullptr ? frame->Find(name) : nullptr;
        Engine::Button* button = at != nullptr ? at->Owner().GetComponent<Engine::Button>() : nullptr;
        return button != nullptr && button->Click();
    };
    if (press(FreeReviveName) && game.GameState() == Game::GameState::Play) {
        return true;
    }
    if (game.GameState() == Game::GameState::Lose &&
        game.PrefsController()->Bullets() >= Game::GameController::FullReviveBullets) {
        press(FullReviveName);
    }
    return game.GameState() == Game::GameState::Play;
}

// Taps a crate on the ground and takes its reward, then closes the reward's panel so the run goes on.
// True when a reward was taken.
bool TakeAirDrop(Game::GameController& game) {
    Game::AirDropRewardController& airDrop = *game.AirDropRewardController();
    if (!airDrop.AirDropIsActive() || airDrop.IsPanelOpen()) {
        return false;
    }
    airDrop.OpenAirDropPanel();
    if (!airDrop.IsPanelOpen()) {
        return false; // another panel covers the crate
    }
    game.AdsController()->ShowRewardedAd(Game::VideoRewardType::AirDrop);
    ClaimRewardPanels(game);
    return !airDrop.AirDropIsActive();
}

} // namespace

AutoplayStats PlayAutoplay(Engine::Platform& platform, std::optional<int64_t> maxFrames,
                           std::optional<int> maxWaves,
                           const std::function<void(const std::string&)>& progress, bool fastestSpeed,
                           std::optional<int> maxRuns) {
    AutoplaySettings settings;
    settings.maxFrames = maxFrames;
    settings.maxWaves = maxWaves;
    settings.maxRuns = maxRuns;
    settings.fastestSpeed = fastestSpeed;
    settings.progress = progress;
    return PlayAutoplay(platform, settings);
}

AutoplayStats PlayAutoplay(Engine::Platform& platform, const AutoplaySettings& settings) {
    const auto& [maxFrames, maxWaves, maxRuns, fastestSpeed, difficulty, useCards, progress, runEnded] =
        settings;
    AutoplayStats stats;
    KillCounter killCounter;
    const auto started = std::chrono::steady_clock::now();
    Game::GameState lastState = Game::GameState::Start;
    int32_t lastWaveIndex = 0;
    int64_t shotsBefore = 0;
    Game::Gun* lastGun = nullptr;
    int64_t lastProgressFrame = 0;
    bool runsDone = false;
    // The run the bot started and has not yet seen banked.
    std::optional<AutoplayRun> run;
    int64_t coinsAtStart = 0;
    double secondsAtStart = 0;
    int32_t bestAtStart = 0;
    int boxesBeforeRun = 0;

    while (!StopRequested() && !platform.QuitRequested() && (!maxFrames || stats.frames < *maxFrames) &&
           (!maxWaves || stats.waves < *maxWaves) && !runsDone) {
        platform.Frame(FrameSeconds);
        ++stats.frames;
        Engine::Scene* scene = platform.CurrentScene();
        if (stats.frames - lastProgressFrame > StallFrames) {
            stats.stalled = true;
            platform.GetLog().Errorf("autoplay: no wave began in {} frames (scene {}); giving up",
                                     StallFrames, scene != nullptr ? scene->Name() : std::string("(none)"));
            break;
        }
        if (scene == nullptr || !scene->IsStarted()) {
            continue;
        }
        if (AnswerResumePrompt(*scene)) {
            stats.resumed = true;
            if (progress) {
                progress("resume: the loading scene offers an unfinished run; the bot resumes it");
            }
            continue;
        }
        Game::GameController* game = Game::GameController::Instance();
        if (game == nullptr || scene->Name() != Game::MainSceneName) {
            continue;
        }
        stats.gameSeconds = scene->GetTime().TimeSinceStart();
        killCounter.Watch(game->ObjectPoolingController());
        killCounter.Count(stats.kills);
        Game::CharacterController* character = game->CharacterController();
        Game::Gun* gun = character != nullptr ? character->GetGun() : nullptr;
        if (gun != lastGun) {
            shotsBefore = stats.shots;
            lastGun = gun;
        }
        if (gun != nullptr) {
            stats.shots = shotsBefore + gun->ShotCount();
        }

        // A tutorial window blocks the screen under it: read on first, as a new player does.
        AnswerTutorial(*game);
        const Game::GameState state = game->GameState();
        Game::WaveController* waves = game->WaveController();
        const Game::PrefsController& prefs = *game->PrefsController();
        switch (state) {
        case Game::GameState::Menu: {
            if (lastState != Game::GameState::Menu) {
                lastWaveIndex = 0;
            }
            if (run) {
                // Back in the menu: the run is banked.
                run->coinsBanked = prefs.Coins() - coinsAtStart;
                // Counted as the profile counts its best: levels completed, so the level it died in less
                // one, or the best itself when the run raised it (the last level of the game is won).
                run->level = std::max(run->level - 1, 0);
                if (prefs.MaxLevel() > bestAtStart) {
                    run->level = std::max(run->level, prefs.MaxLevel());
                }
                run->bestLevel = prefs.MaxLevel();
                run->gameSeconds = stats.gameSeconds - secondsAtStart;
                CountOwned(*game->ImproveController(), *run);
                if (Game::ActiveCardsController* slots =
                        scene->FindComponent<Game::ActiveCardsController>()) {
                    CountCards(*game->CardsController(), *slots, *run);
                }
                if (runEnded) {
                    runEnded(*run);
                }
                run.reset();
            }
            if (maxRuns && stats.runs >= *maxRuns) {
                runsDone = true; // every run asked for has ended and is banked
                break;
            }
            ClaimRewardPanels(*game);
            AnswerRateUs(*game);
            stats.claims += ClaimQuests(*game);
            stats.loot += TakeFreeLoot(*game);
            if (Game::ActiveCardsController* slots = scene->FindComponent<Game::ActiveCardsController>();
                useCards && slots != nullptr) {
                // The keys' boxes first, then a slot for a waiting card, then boxes with the bullets left.
                int boxes = OpenBoxes(*game, false);
                PlaceCards(*game, *slots);
                boxes += OpenBoxes(*game, true, BulletsToKeep(*game->CardsController(), *slots));
                PlaceCards(*game, *slots);
                stats.boxes += boxes;
                boxesBeforeRun += boxes;
            }
            const int64_t coinsBefore = prefs.Coins();
            stats.upgrades += BuyPermanentUpgrades(*game);
            const int64_t coinsSpent = coinsBefore - prefs.Coins();
            SetDifficulty(*game, difficulty);
            coinsAtStart = prefs.Coins();
            StartRun(*game);
            if (game->GameState() == Game::GameState::Menu) {
                // The chapter-skip offer opened instead: start from the first chapter.
                game->StartFromBegin();
            }
            if (game->GameState() != Game::GameState::Menu) {
                ++stats.runs;
                run = AutoplayRun{};
                run->run = stats.runs;
                run->coinsSpent = coinsSpent;
                run->boxesOpened = boxesBeforeRun;
                boxesBeforeRun = 0;
                bestAtStart = prefs.MaxLevel();
                secondsAtStart = stats.gameSeconds;
            }
            break;
        }
        case Game::GameState::Play:
            if (Game::GameSpeedController* speed = fastestSpeed ? game->GameSpeedController() : nullptr) {
                for (int i = 0; i < SpeedButtonPresses && speed->CurrentGameSpeed() != FastestSpeed; ++i) {
                    speed->ChangeGameSpeed();
                }
            }
            if (TakeAirDrop(*game)) {
                ++stats.airDrops;
                if (run) {
                    ++run->airDrops;
                }
            }
            if (const int32_t caps = BuyBattleUpgrade(*game); caps > 0) {
                ++stats.battleUpgrades;
                if (run) {
                    run->capsSpent += caps;
                }
            }
            break;
        case Game::GameState::Lose:
            // No guard of the bot's own: the game offers a revive once a run, and the run's count shows it.
            if (TakeReviveOffer(*game)) {
                ++stats.revives;
                if (run) {
                    ++run->revives;
                }
            }
            break;
        case Game::GameState::Complete:
            game->Menu();
            break;
        default:
            break;
        }
        lastState = game->GameState();

        if (waves != nullptr && waves->GameWaveIndex() != lastWaveIndex) {
            if (waves->GameWaveIndex() > lastWaveIndex && lastWaveIndex >= 0 &&
                game->GameState() == Game::GameState::Play) {
                ++stats.waves;
                lastProgressFrame = stats.frames;
                stats.bestLevel = std::max(stats.bestLevel, waves->GameWaveIndex());
                if (run) {
                    run->level = std::max(run->level, waves->GameWaveIndex());
                }
                if (progress) {
                    int64_t kills = 0;
                    for (int64_t k : stats.kills) {
                        kills += k;
                    }
                    progress(fmt::format("wave {} run {} level {} zombies {} health {} kills {} game {:.0f}s",
                                         stats.waves, stats.runs, waves->GameWaveIndex(),
                                         waves->CurrentWave().AllZombieCount(),
                                         character != nullptr ? character->CurrentHealth().ToString() : "-",
                                         kills, stats.gameSeconds));
                }
            }
            lastWaveIndex = waves->GameWaveIndex();
        }
    }
    stats.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return stats;
}

std::string AutoplaySummary(const AutoplayStats& stats) {
    return fmt::format(
        "{{\"runs\":{},\"waves\":{},\"bestLevel\":{},\"kills\":{{\"Simple\":{},\"Speede\":{},"
        "\"Tank\":{},\"Distance\":{},\"Boss\":{}}},\"upgrades\":{},\"battleUpgrades\":{},\"revives\":{},"
        "\"claims\":{},\"loot\":{},\"boxes\":{},\"airDrops\":{},\"shots\":{},\"frames\":{},\"wallSeconds\":{:"
        ".3f}}}",
        stats.runs, stats.waves, stats.bestLevel, stats.kills[0], stats.kills[1], stats.kills[2],
        stats.kills[3], stats.kills[4], stats.upgrades, stats.battleUpgrades, stats.revives, stats.claims,
        stats.loot, stats.boxes, stats.airDrops, stats.shots, stats.frames, stats.wallSeconds);
}

int RunAutoplay(const HostOptions& options, Engine::Platform& platform) {
    AutoplaySettings settings;
    settings.maxFrames = options.frames;
    settings.maxWaves = options.waves;
    settings.maxRuns = options.runs;
    settings.difficulty = options.difficulty.value_or(0);
    settings.useCards = !options.noCards;
    settings.progress = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const AutoplayStats stats = PlayAutoplay(platform, settings);
    std::printf("%s\n", AutoplaySummary(stats).c_str());
    std::fflush(stdout);
    return stats.stalled ? 1 : 0;
}

} // namespace App
