#include "game/services/RateUs.h"

namespace Game {

void RateUs::CheckCanRate() {}

} // namespace Game
