#include "app/headless/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include <fmt/format.h>

#include "game/battle/CharacterController.h"
#include "game/battle/Gun.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/WaveController.h"
#include "game/battle/Zombie.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/flow/Init.h"
#include "game/flow/enums/Enums.h"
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

constexpr double FrameSeconds = 1.0 / 60.0; // the headless host's fixed step
constexpr int32_t FastestSpeed = 5;
constexpr int SpeedButtonPresses = 3; // x1 -> x2 -> x5 at most
// The loading scene's resume prompt and its yes button, as the scene builder names them.
constexpr std::string_view ResumePromptName = "ResumeGame";
constexpr std::string_view ResumeButtonName = "Resume";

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
        _alive.clear();
        if (pools == nullptr) {
            return;
        }
        for (int k = 0; k < 5; ++k) {
            for (Game::Zombie* z : pools->GetZombieList(static_cast<Game::ZombieType>(k))) {
                _zombies.push_back(z);
                _alive.push_back(false);
            }
        }
    }
    void Count(std::array<int64_t, 5>& kills) {
        for (size_t i = 0; i < _zombies.size(); ++i) {
            const bool alive = _zombies[i]->IsAlive();
            // A zombie that dies with health left was cleared away by the field, not killed.
            if (_alive[i] && !alive && _zombies[i]->CurrentHealth() <= Engine::Decimal(0)) {
                ++kills[static_cast<size_t>(_zombies[i]->GetZombieType())];
            }
            _alive[i] = alive;
        }
    }

private:
    Game::ObjectPoolingController* _pools = nullptr;
    std::vector<Game::Zombie*> _zombies;
    std::vector<bool> _alive;
};

} // namespace

AutoplayStats PlayAutoplay(Engine::Platform& platform, std::optional<int64_t> maxFrames,
                           std::optional<int> maxWaves,
                           const std::function<void(const std::string&)>& progress, bool fastestSpeed,
                           std::optional<int> maxRuns) {
    AutoplayStats stats;
    KillCounter killCounter;
    const auto started = std::chrono::steady_clock::now();
    Game::GameState lastState = Game::GameState::Start;
    int32_t lastWaveIndex = 0;
    int64_t shotsBefore = 0;
    Game::Gun* lastGun = nullptr;
    int64_t lastProgressFrame = 0;
    bool runsDone = false;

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

        const Game::GameState state = game->GameState();
        Game::WaveController* waves = game->WaveController();
        switch (state) {
        case Game::GameState::Menu:
            if (lastState != Game::GameState::Menu) {
                lastWaveIndex = 0;
            }
            if (maxRuns && stats.runs >= *maxRuns) {
                runsDone = true; // every run asked for has ended and is banked
                break;
            }
            game->StartGame();
            if (game->GameState() == Game::GameState::Menu) {
                // The chapter-skip offer opened instead: start from the first chapter.
                game->StartFromBegin();
            }
            if (game->GameState() != Game::GameState::Menu) {
                ++stats.runs;
            }
            break;
        case Game::GameState::Play:
            if (Game::GameSpeedController* speed = fastestSpeed ? game->GameSpeedController() : nullptr) {
                for (int i = 0; i < SpeedButtonPresses && speed->CurrentGameSpeed() != FastestSpeed; ++i) {
                    speed->ChangeGameSpeed();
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
        "\"Tank\":{},\"Distance\":{},\"Boss\":{}}},\"shots\":{},\"frames\":{},\"wallSeconds\":{:.3f}}}",
        stats.runs, stats.waves, stats.bestLevel, stats.kills[0], stats.kills[1], stats.kills[2],
        stats.kills[3], stats.kills[4], stats.shots, stats.frames, stats.wallSeconds);
}

int RunAutoplay(const HostOptions& options, Engine::Platform& platform) {
    const AutoplayStats stats = PlayAutoplay(
        platform, options.frames, options.waves,
        [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        },
        true, options.runs);
    std::printf("%s\n", AutoplaySummary(stats).c_str());
    std::fflush(stdout);
    return stats.stalled ? 1 : 0;
}

} // namespace App
