#include "game/ui/NotEnoughBulletsUIAnimation.h"

namespace Game {

void NotEnoughBulletsUIAnimation::NotEnoughAnimation(bool /*isBullets*/) {
    ++_count;
}

} // namespace Game
