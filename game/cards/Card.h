#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

class CardsData;

// The base view of every card picture: the face with the card's name, rarity label, icon, background,
// rarity badge and six stars. The collection entry, the info pop-up's card, the box panel's card and the
// active slot derive from it.
class Card : public Engine::Component {
public:
    static constexpr int StarsCount = 6;

    // What the scene builder wires; every field required, six stars.
    struct Widgets {
        Engine::GameObject* card = nullptr; // the face
        Engine::Text* cardName = nullptr;
        Engine::Text* cardRareText = nullptr;
        Engine::Image* cardIcon = nullptr;
        Engine::Image* baground = nullptr;
        Engine::Image* rareImage = nullptr;
        std::vector<Engine::Image*> stars;
    };
    void SetCardWidgets(Widgets widgets, std::string_view owner);
    const Widgets& CardWidgets() const { return _w; }

    int CountOfActiveStars() const { return _countOfActiveStars; }
    void SetCountOfActiveStars(int stars) { _countOfActiveStars = stars; }

    // Writes the name again in the current language.
    virtual void UpdateCardName() {}

protected:
    // The name, rarity label and pictures of a card's data.
    void ShowFace(const CardsData& data);
    void ShowName(const CardsData& data);
    // Stars below `lit` lit; the others unlit, or left as they are when `dimOthers` is false.
    void ShowStars(int lit, bool dimOthers);
    // A term in the current language.
    std::string Translate(std::string_view term) const;

    Widgets _w;
    int _countOfActiveStars = 0;
};

} // namespace Game
