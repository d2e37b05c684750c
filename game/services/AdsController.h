#pragma once

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

class GameController;

// The reward buttons' dispatcher. The game shows no adverts: a requested "video" reward is granted at
// once by calling the operation that pays it.
class AdsController : public Engine::Component {
public:
    void ShowRewardedAd(VideoRewardType videoRewardType);

protected:
    void Start() override;

private:
    GameController* _gameController = nullptr;
};

} // namespace Game
