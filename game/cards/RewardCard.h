#pragma once

#include "game/cards/Card.h"
#include "platform/Tweens.h"

namespace Game {

class CardInCollection;

// One card view of the box panel: a newly unlocked card with its "new" badge, or a copy of a card the
// player has, whose bar counts up to the copies after it and, on a level-up, starts again from zero.
class RewardCard : public Card {
public:
    struct Parts {
        Card::Widgets face;
        Engine::GameObject* isNewText = nullptr;
        Engine::Text* cardsCount = nullptr;
        Engine::Image* fill = nullptr;
    };
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    void SetCard(const CardInCollection& card, bool isNew);
    // Shows the progress before the copy, then animates it to the numbers SetCurrentAndMax gave.
    void SetProgressCard(const CardInCollection& card);
    void SetCurrentAndMax(int current, int max);

private:
    void ShowProgress(int current, int max);
    void ProgressShown();

    Parts _parts;
    const CardInCollection* _tempCard = nullptr;
    int _forAnimationCurrent = 0;
    int _forAnimationMax = 0;
    Engine::OwnedTween _tween1;
};

} // namespace Game
