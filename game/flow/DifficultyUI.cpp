/*
 * Shows the difficulty level with its coin multiplier and hides the arrow that would leave the
 * range; SetWidgets must come first, since UpdateArrows uses the widgets without a null test.
 */
#include "game/flow/DifficultyUI.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void DifficultyUI::SetWidgets(const Widgets& widgets) {
    Engine::RequireLinks("DifficultyUI", {
                                             {"leftArrow", widgets.leftArrow},
                                             {"rightArrow", widgets.rightArrow},
                                             {"diffNumber", widgets.diffNumber},
                                             {"coinsMulty", widgets.coinsMulty},
                                         });
    _widgets = widgets;
}

void DifficultyUI::UpdateArrows(int difficultyLevel) {
    _widgets.diffNumber->SetText(std::to_string(difficultyLevel));
    // The limits repeat kMinLevel and kMaxLevel of DifficultyManager and must change with them: 1
    // hides the left arrow, 5 the right.
    _widgets.leftArrow->SetActive(difficultyLevel != 1);
    _widgets.rightArrow->SetActive(difficultyLevel != 5);
    _widgets.coinsMulty->SetText("x" + std::to_string(difficultyLevel));
}

} // namespace Game
