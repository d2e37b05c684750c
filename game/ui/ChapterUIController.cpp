#include "game/ui/ChapterUIController.h"

namespace Game {

void ChapterUIController::Refresh() {}

} // namespace Game
