/*
 * Fills the caller's scene with a fixed set of engine objects: first the world, then the optional
 * music, then the canvas with its controls. Only the number of zombies and the music clip come
 * from the options, so tests can rely on the other places and colours.
 */
#include "FixtureScene.h"

#include <cmath>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Visual.h"

namespace AppTest {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::VisualShape;

void BuildFixture(Engine::Scene& scene, const FixtureOptions& options) {
    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 14, -10});
    // Comes after the position, since the view direction depends on where the camera stands.
    cameraObject.GetTransform().LookAt({0, 0, 0});
    cameraObject.AddComponent<Engine::Camera>().SetBackground(Color::Hex(0x203040));

    auto& ground = scene.CreateObject("Ground");
    // The box is 0.2 thick and sits 0.1 lower, which puts its top at y = 0, where the tower and
    // the zombies stand.
    ground.AddComponent<Engine::Visual>(VisualShape::Box, Vector3{30, 0.2f, 30}, Color::Hex(0x55606A),
                                        Vector3{0, -0.1f, 0});
    auto& tower = scene.CreateObject("Tower");
    tower.AddComponent<Engine::Visual>(VisualShape::Cylinder, Vector3{1.5f, 2, 1.5f}, Color::Hex(0x8A6A40),
                                       Vector3{0, 1, 0});
    auto& ring = scene.CreateObject("Range");
    // Raised a little so that the flat ring does not lie in the same plane as the ground's top.
    ring.GetTransform().SetPosition({0, 0.02f, 0});
    ring.GetTransform().SetEulerAngles({90, 0, 0});
    ring.AddComponent<Engine::Visual>(VisualShape::Ring, Vector3{12, 12, 1}, Color::Hex(0xFFFFFF, 0.6f));
    for (int i = 0; i < options.zombies; ++i) {
        // With 12 zombies, i = 3 is a quarter turn and lands at (0, 0, 4). With none the loop body
        // never runs, so there is no division by zero.
        const float a = 2 * Engine::Mathf::Pi * static_cast<float>(i) / static_cast<float>(options.zombies);
        auto& zombie = scene.CreateObject("Zombie");
        zombie.GetTransform().SetPosition(
            {FixtureZombieRadius * std::cos(a), 0, FixtureZombieRadius * std::sin(a)});
        auto& body = zombie.AddComponent<Engine::Visual>(VisualShape::Capsule, Vector3{0.8f, 1.8f, 0.8f},
                                                         Color::Hex(0xD02020), Vector3{0, 0.9f, 0});
        body.SetGroup("Zombie");
    }
    // Without a clip name the scene gets no audio source at all.
    if (!options.music.empty()) {
        auto& player = scene.CreateObject("Music");
        auto& source = player.AddComponent<Engine::AudioSource>();
        source.SetClip(options.music);
        source.SetLoop(true);
        source.Play();
    }

    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::Canvas>();
    canvasObject.AddComponent<Engine::RectTransform>().Stretch();
    auto& bar = scene.CreateObject("TopBar", &canvasObject.GetTransform());
    // Anchor and pivot are both the top centre, so the bar hangs from the canvas's top edge.
    bar.AddComponent<Engine::RectTransform>().Place({0.5f, 1}, {0, 0}, {1080, 160}, {0.5f, 1});
    bar.AddComponent<Engine::Image>().SetColor(Color::Hex(0x101418, 0.85f));
    auto& title = scene.CreateObject("Title", &bar.GetTransform());
    title.AddComponent<Engine::RectTransform>().Stretch();
    auto& text = title.AddComponent<Engine::Text>();
    // Latin and Cyrillic letters together, so the title needs glyphs of both alphabets.
    text.SetText("Fixture Привет");
    text.SetFontSize(72);
    auto& button = scene.CreateObject("PlayButton", &canvasObject.GetTransform());
    // Measured from the bottom centre: the button covers heights 120 to 300.
    button.AddComponent<Engine::RectTransform>().Place({0.5f, 0}, {0, 120}, {600, 180}, {0.5f, 0});
    button.AddComponent<Engine::Image>().SetColor(Color::Hex(0x20C040));
    button.AddComponent<Engine::Button>();
}

} // namespace AppTest
