#include "game/flow/DifficultyUI.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

void DifficultyUI::UpdateArrows(int difficultyLevel) {
    if (_widgets.diffNumber) {
        _widgets.diffNumber->SetText(std::to_string(difficultyLevel));
    }
    if (_widgets.leftArrow) {
        _widgets.leftArrow->SetActive(difficultyLevel != 1);
    }
    if (_widgets.rightArrow) {
        _widgets.rightArrow->SetActive(difficultyLevel != 5);
    }
    if (_widgets.coinsMulty) {
        _widgets.coinsMulty->SetText("x" + std::to_string(difficultyLevel));
    }
}

} // namespace Game
