/*
 * Draws one achievement row from a tier index, a progress count and a price given by the caller,
 * and decides when that tier can be claimed. SetWidgets has to run first, because the other
 * methods work through the data and widgets it stores. SetAchievement raises two flags when the
 * threshold is reached: one marks the tier as claimable, the other stays up until its reader
 * clears it. Tier and progress belong to the caller, which claims by calling Claim,
 * ResetAchieveValue and then SetAchievement.
 */
#include "game/quests/Achievement.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void Achievement::SetWidgets(const AchievementData& data, Widgets widgets) {
    Engine::RequireLinks("Achievement", {{"claim", widgets.claim},
                                         {"rewardGO", widgets.rewardGO},
                                         {"markGO", widgets.markGO},
                                         {"progressCount", widgets.progressCount},
                                         {"rewardCount", widgets.rewardCount},
                                         {"explainText", widgets.explainText},
                                         {"tierText", widgets.tierText},
                                         {"fillImage", widgets.fillImage},
                                         {"icon", widgets.icon}});
    // Only the address is kept, so the data must outlive the row.
    _data = &data;
    _w = widgets;
    _w.icon->SetSprite(data._iconSprite);
}

void Achievement::SetAchievement(int achievementIndex, int achievementCount, int price) {
    const auto& thresholds = _data->_achievementsCount;
    if (achievementIndex >= 0 && static_cast<size_t>(achievementIndex) < thresholds.size()) {
        _isMax = false;
        _achieveNeed = thresholds[static_cast<size_t>(achievementIndex)];
        _fillAmount = static_cast<float>(achievementCount) / static_cast<float>(_achieveNeed);
        _w.progressCount->SetText(std::to_string(achievementCount) + "/" + std::to_string(_achieveNeed));
        // A price of 0 marks a progress-only update: reward and name depend on the tier, so they
        // keep their text.
        if (price != 0) {
            _w.rewardCount->SetText(std::to_string(price));
            UpdateName();
        }
        _w.tierText->Owner().GetComponent<Engine::LocalizedText>()->SetParameter(
            "VALUE", std::to_string(achievementIndex + 1) + "/" + std::to_string(thresholds.size()));
        // Progress may pass the threshold: 30 of 25 gives 1.2, drawn as a full bar.
        _w.fillImage->SetFill(std::min(_fillAmount, 1.0f));
        _w.rewardGO->SetActive(true);
        _w.markGO->SetActive(false);
        // Testing _isCompleted makes this happen once per tier, so progress beyond the threshold
        // does not raise _firstCompleted again.
        if (achievementCount >= _achieveNeed && !_isCompleted) {
            _isCompleted = true;
            _firstCompleted = true;
            _w.claim->SetActive(true);
        }
        return;
    }
    // An index equal to the ladder's size means the last tier is claimed; with three tiers the
    // text reads "3/3".
    _isMax = true;
    _isCompleted = false;
    _w.progressCount->SetText(GetPlatform().HasLocalization() ? GetPlatform().GetLocalization().Get("Max")
                                                              : std::string("Max"));
    _w.fillImage->SetFill(1);
    _w.tierText->Owner().GetComponent<Engine::LocalizedText>()->SetParameter(
        "VALUE", std::to_string(thresholds.size()) + "/" + std::to_string(thresholds.size()));
    UpdateName();
    _w.rewardGO->SetActive(false);
    _w.claim->SetActive(false);
    _w.markGO->SetActive(true);
}

// Clearing the flag lets the next SetAchievement complete the following tier.
void Achievement::Claim() {
    _w.claim->SetActive(false);
    _isCompleted = false;
}

// Takes the claimed tier's threshold off the progress when the data asks for it: 14 against a
// threshold of 10 leaves 4. Otherwise the progress carries over whole.
int Achievement::ResetAchieveValue(int index, int value) const {
    if (!_data->_needToResetAchieve || index < 0 ||
        static_cast<size_t>(index) >= _data->_achievementsCount.size()) {
        return value;
    }
    return std::max(value - _data->_achievementsCount[static_cast<size_t>(index)], 0);
}

std::string Achievement::GetAchieveString() const {
    if (!GetPlatform().HasLocalization()) {
        return {};
    }
    const Engine::Localization& loc = GetPlatform().GetLocalization();
    // Past the last tier there is no threshold to name, so the letter N takes the number's place.
    const std::string number = _isMax ? std::string("N") : std::to_string(_achieveNeed);
    return loc.Get(_data->_startAchievementNameLoc) + " " + number + " " +
           loc.Get(_data->_endAchievementNameNameLoc);
}

void Achievement::UpdateName() {
    _w.explainText->Owner().GetComponent<Engine::LocalizedText>()->SetParameter("VALUE", GetAchieveString());
}

} // namespace Game
