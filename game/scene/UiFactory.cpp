/*
 * Builds scene objects with their components in one call and hands back a reference to the part
 * the caller goes on to configure. Image, Label and Button start from Box, which creates the
 * object and places its rectangle, while Term builds on Label and adds the localization. The scene
 * reference is the only state: objects are created through it, and the factory keeps no record of
 * what it has built.
 */
#include "game/scene/UiFactory.h"

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace Game {

Engine::Transform* UiFactory::Of(Engine::GameObject& object) {
    return &object.GetTransform();
}

Engine::Button& UiFactory::Key(Engine::Button& button, Engine::ShortcutKey key) {
    button.Owner().AddComponent<Engine::Shortcut>(key);
    return button;
}

Engine::GameObject& UiFactory::Layer(std::string name, Engine::Transform* parent, int sortOrder) {
    Engine::GameObject& object = _scene.CreateObject(std::move(name), parent);
    object.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
    object.AddComponent<Engine::CanvasGroup>();
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

Engine::GameObject& UiFactory::Box(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                                   Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject& object = _scene.CreateObject(std::move(name), parent);
    object.AddComponent<Engine::RectTransform>().Place(anchor, position, size);
    return object;
}

Engine::Image& UiFactory::Image(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size, Engine::Color color,
                                std::string sprite) {
    Engine::Image& image = Box(std::move(name), parent, anchor, position, size).AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetSprite(std::move(sprite));
    return image;
}

Engine::Text& UiFactory::Label(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size, std::string text,
                               float fontSize) {
    Engine::Text& label = Box(std::move(name), parent, anchor, position, size).AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

Engine::Text& UiFactory::Term(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                              Engine::Vector2 position, Engine::Vector2 size, std::string_view term,
                              float fontSize) {
    // The label starts with an empty text because the words come from the term through the
    // localized component added next to it.
    Engine::Text& label = Label(std::move(name), parent, anchor, position, size, "", fontSize);
    // Follows the player's language from then on.
    label.Owner().AddComponent<Engine::LocalizedText>().SetTerm(std::string(term));
    return label;
}

Engine::Button& UiFactory::Button(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                                  Engine::Vector2 position, Engine::Vector2 size, std::string_view term,
                                  std::function<void()> action) {
    // The name is copied here, not moved as in the other helpers, because the caption's name is
    // made from it further down.
    Engine::GameObject& object = Box(name, parent, anchor, position, size);
    // A default background on the button's own object. A caller that wants another colour fetches
    // this image from the button and sets it again, as BuildImproveItem does.
    object.AddComponent<Engine::Image>().SetColor({0.2f, 0.45f, 0.8f, 1});
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.SetAction(std::move(action));
    // An empty term builds no caption object at all, which suits buttons that lay out their own
    // labels inside, such as the upgrade items and the unlock offers.
    if (!term.empty()) {
        Engine::GameObject& caption = _scene.CreateObject(name + "Caption", &object.GetTransform());
        caption.AddComponent<Engine::RectTransform>().Stretch();
        caption.AddComponent<Engine::Text>();
        caption.AddComponent<Engine::LocalizedText>().SetTerm(std::string(term));
    }
    return button;
}

void UiFactory::IndentCaption(Engine::Button& button, float left) {
    for (Engine::Transform* child : button.Owner().GetTransform().Children()) {
        // The caption is recognised by its localized component, not by its name, and only among
        // direct children. Any other localized child of the button would be stretched in the same
        // way, and a button built with an empty term has no caption to move. With left = 80 the
        // caption gives up 80 units at its left edge and keeps the other three edges on the
        // button's.
        if (child->Owner().GetComponent<Engine::LocalizedText>() != nullptr) {
            child->Owner().GetComponent<Engine::RectTransform>()->Stretch(left, 0, 0, 0);
        }
    }
}

} // namespace Game
