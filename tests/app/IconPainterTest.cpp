/*
 * Tests the icon painter in three steps: which names it knows, what shape an image over the battle
 * gets in the widget tree, and how the pictures look once the desktop front-end has drawn them.
 * For the last step every name is laid out on one 1080 by 1920 sheet, drawn once for the suite,
 * and the tests read pixels from the kept screenshot. Building and reading share Cell, WorldSpot
 * and the Sheet tiles, so a change of layout belongs there and not in a test.
 */
#include "desktop/IconPainter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "Picture.h"
#include "desktop/DesktopHost.h"
#include "desktop/WidgetTree.h"
#include "game/flow/enums/Enums.h"
#include "game/ui/Sprites.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Testing::Picture;

// Every value of an enumeration: its numbers from 0 up to the first without a name.
template <typename E> std::vector<E> Values() {
    // Relies on ToString giving an empty string past the last value. A gap in the numbering would
    // silently drop all values after it, and a fallback text for unknown numbers would keep the
    // loop running.
    std::vector<E> all;
    for (int i = 0; !Game::ToString(static_cast<E>(i)).empty(); ++i) {
        all.push_back(static_cast<E>(i));
    }
    return all;
}

// Every picture name the game's sprite functions can give, each once.
std::vector<std::string> GameNames() {
    namespace S = Game::Sprites;
    // The set removes names that several functions share and sorts the rest; that order decides
    // which cell of the sheet a name gets.
    std::set<std::string> names;
    for (const std::string_view fixed :
         {S::Coin, S::Bullet, S::Gasoline, S::Caps, S::Attack, S::Health, S::Lock, S::Tick, S::StarOn,
          S::StarOff, S::Clock, S::Video, S::Plane, S::AirDropBox, S::MenuBackground, S::Hand, S::Arrow,
          S::Settings}) {
        names.emplace(fixed);
    }
    for (const Game::BoxType box : Values<Game::BoxType>()) {
        names.insert(S::BoxSprite(box));
        names.insert(S::KeySprite(box));
    }
    for (const Game::RewardType reward : Values<Game::RewardType>()) {
        names.insert(S::RewardSprite(reward));
    }
    for (const Game::CardsType card : Values<Game::CardsType>()) {
        // NONE stands for no card and has no picture; the painter is expected to refuse
        // "card_NONE" below.
        if (card != Game::CardsType::NONE) {
            names.insert(S::CardIconSprite(card));
        }
    }
    for (const Game::Rarity rarity : Values<Game::Rarity>()) {
        names.insert(S::CardBackSprite(rarity));
        names.insert(S::RaritySprite(rarity));
    }
    return {names.begin(), names.end()};
}

TEST(IconPainterTest, KnowsEveryPictureTheGameNamesAndNothingElse) {
    const std::vector<std::string> names = GameNames();
    // Without this an empty list would pass the loop unchecked.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_TRUE(App::IconPainter::Knows(name)) << name;
    }
    // Near misses stay plain panels.
    for (const char* unknown : {"", "Coin", "coin ", "card_", "card_NONE", "box_", "key_bronze", "rarity_D",
                                "card_back_", "card_attack"}) {
        EXPECT_FALSE(App::IconPainter::Knows(unknown)) << '"' << unknown << '"';
    }
}

// The card icon over a zombie carries no rectangle: a named picture gets a square, a bar (filled, even
// with a name) and an unnamed image keep the bar's shape.
TEST(IconPainterTest, APictureOverTheBattleIsSquareAndABarStaysABar) {
    struct Case {
        const char* sprite;
        bool filled;
        bool square;
    };
    for (const Case c : {Case{"card_InstantKill", false, true}, Case{"coin", false, true},
                         Case{"card_InstantKill", true, false}, Case{"", false, false},
                         Case{"no_such_picture", false, false}}) {
        Engine::Log log;
        log.SetEcho(false);
        Engine::Platform platform{Engine::Platform::Services{&log}};
        Engine::Scene scene{"world", platform, 1};
        // The icon is never moved, so the camera is aimed at the origin to bring it into view.
        auto& camera = scene.CreateObject("Camera");
        camera.GetTransform().SetPosition({0, 10, -10});
        camera.GetTransform().LookAt({0, 0, 0});
        camera.AddComponent<Engine::Camera>();
        auto& icon = scene.CreateObject("CardIcon");
        auto& image = icon.AddComponent<Engine::Image>();
        image.SetSprite(c.sprite);
        image.SetFilled(c.filled);
        App::WidgetTree tree;
        tree.Build(scene, {540, 960});
        ASSERT_EQ(tree.Items().size(), 1u) << c.sprite;
        const Engine::Rect r = tree.Items()[0].rect;
        // Compared with the expected flag, so a bar that turns square fails just as a picture that
        // does not.
        EXPECT_EQ(r.width == r.height, c.square) << c.sprite << " filled " << c.filled;
        // A rectangle of 0 by 0 would also count as square; the width rules that out.
        EXPECT_GT(r.width, 20) << c.sprite;
    }
}

// ---- The picture sheet: every name at three sizes, drawn by the real front-end offscreen ----------

constexpr float CellWidth = 180;
constexpr float CellHeight = 140; // eight rows of pictures fit above the ground
constexpr int Columns = 6;
// Leaves 60 units of the cell's width: the smaller copies start 128 from its left edge, and the 44
// wide one ends at 172 of 180.
constexpr float Big = 120;
constexpr Color Ground{0.12f, 0.13f, 0.16f, 1};
constexpr Color Tint{0.5f, 0.6f, 0.7f, 1};
// With eight rows of names the extra tiles start at 8 + 8 * 140 = 1128 and end at 1248, still on
// the ground. A ninth row would end them at 1388, which SetUp rejects.
constexpr float GroundHeight = 1300;

struct Tile {
    float x = 0, y = 0, size = 0; // reference units from the top left; the window is the reference size
};

// Tiles count y downwards but Place is given the bottom edge counted upwards, hence the flip: a
// tile at y 8 with size 120 is placed at 1920 - 8 - 120 = 1792.
Engine::Image& AddImage(Engine::Scene& scene, Engine::GameObject& canvas, const std::string& sprite, Tile t,
                        Color color) {
    auto& o = scene.CreateObject("Picture", &canvas.GetTransform());
    o.AddComponent<Engine::RectTransform>().Place({0, 0}, {t.x, 1920 - t.y - t.size}, {t.size, t.size},
                                                  {0, 0});
    auto& image = o.AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

// Fills rows from left to right. Index 7 is column 1 of row 1, so x is 8 + 180 = 188 and y is 8 +
// 140 = 148; the division must stay in integers to give whole rows.
Tile Cell(size_t index) {
    return {8 + CellWidth * static_cast<float>(index % Columns),
            8 + CellHeight * static_cast<float>(index / Columns), Big};
}

// What BuildSheet draws and the tests look up again. The single tiles hold special cases and sit
// in the row after the last name.
struct Sheet {
    std::vector<std::string> names;
    Tile panel, faded, bar, greenHealth, halfBackdrop;
    std::vector<std::string> cards; // also floating over the battle, below the sheet
};

// Where the sheet's camera sees a card icon floating over the battle.
Engine::Vector3 WorldSpot(size_t index) {
    // Six icons a row, one unit apart, each row one unit lower: index 7 gives x -1.5 and y -4.4.
    // The division is done in integers before the conversion.
    return {-2.5f + static_cast<float>(index % 6), -3.4f - static_cast<float>(index / 6), 0};
}

// Called for the screenshot and again for a probe scene that is never drawn, so both have the same
// camera.
void BuildSheet(Engine::Scene& scene, const Sheet& sheet) {
    auto& canvas = scene.CreateObject("Sheet");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>().Stretch();
    auto& ground = scene.CreateObject("Ground", &canvas.GetTransform());
    // The lower part is left to the battle's pictures: the canvas would hide them.
    ground.AddComponent<Engine::RectTransform>().Stretch(0, 1920 - GroundHeight, 0, 0);
    ground.AddComponent<Engine::Image>().SetColor(Ground);
    for (size_t i = 0; i < sheet.names.size(); ++i) {
        const Tile t = Cell(i);
        AddImage(scene, canvas, sheet.names[i], t, Tint);
        // The copies of 44 and 22 are there to look at; the tests measure only the big picture.
        AddImage(scene, canvas, sheet.names[i], {t.x + Big + 8, t.y, 44}, Tint);
        AddImage(scene, canvas, sheet.names[i], {t.x + Big + 8, t.y + 56, 22}, Tint);
        auto& label = scene.CreateObject("Name", &canvas.GetTransform());
        label.AddComponent<Engine::RectTransform>().Place({0, 0}, {t.x - 4, 1920 - t.y - Big - 22},
                                                          {CellWidth - 8, 20}, {0, 0});
        auto& text = label.AddComponent<Engine::Text>();
        text.SetText(sheet.names[i]);
        text.SetFontSize(16);
        text.SetAlign(Engine::TextAlign::Left);
    }
    AddImage(scene, canvas, "health", sheet.greenHealth, Color{0.3f, 0.75f, 0.35f, 1});
    // Same colour as the menu_bg cell but half the alpha, so the two can be compared point by
    // point.
    AddImage(scene, canvas, "menu_bg", sheet.halfBackdrop, Color{Tint.r, Tint.g, Tint.b, 0.5f});
    auto& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.GetTransform().LookAt({0, 0, 0});
    camera.AddComponent<Engine::Camera>();
    for (size_t i = 0; i < sheet.cards.size(); ++i) {
        auto& icon = scene.CreateObject("CardIcon");
        icon.GetTransform().SetPosition(WorldSpot(i));
        // It has no canvas above it, so its place on the screen comes from the camera.
        icon.AddComponent<Engine::Image>().SetSprite(sheet.cards[i]);
    }
    AddImage(scene, canvas, "no_such_picture", sheet.panel, Tint);
    // With alpha 0 nothing of the coin may remain on the ground.
    AddImage(scene, canvas, "coin", sheet.faded, Color{1, 1, 1, 0});
    // Carries a picture's name on purpose: being filled must win, giving a plain bar over the left
    // half.
    Engine::Image& bar = AddImage(scene, canvas, "coin", sheet.bar, Tint);
    bar.SetFilled(true);
    bar.SetFill(0.5f);
}

// Pixels of two equal squares whose colours differ clearly.
int Differing(const Picture& shot, Tile a, Tile b) {
    int n = 0;
    // The size comes from the first tile alone, so the second must be at least as large and both
    // must lie inside the screenshot.
    const int size = static_cast<int>(a.size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char* p = shot.At(static_cast<int>(a.x) + x, static_cast<int>(a.y) + y);
            const unsigned char* q = shot.At(static_cast<int>(b.x) + x, static_cast<int>(b.y) + y);
            // The three channel differences are added before comparing: 20, 20 and 20 make 60 and
            // do not count, 21, 20 and 20 do. Slight shading differences are ignored this way.
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    }
    return n;
}

// Sum over red, green and blue, from 0 for equal to 765 at most; alpha is ignored. The colour is
// scaled and cut to whole levels, so 0.5 becomes 127.
int Distance(const unsigned char* p, Color c) {
    return std::abs(p[0] - static_cast<int>(c.r * 255)) + std::abs(p[1] - static_cast<int>(c.g * 255)) +
           std::abs(p[2] - static_cast<int>(c.b * 255));
}

// Draws the sheet once for the suite and keeps the screenshot.
class IconSheetTest : public ::testing::Test {
protected:
    // Asserts nothing itself: the exit status, the logged errors and the picture are kept, and
    // SetUp checks them before each test.
    static void SetUpTestSuite() {
        sheet = {};
        sheet.names = GameNames();
        // Rounds up so a part-filled last row counts: 31 names give 36 / 6 = 6 rows, and the extra
        // tiles then start at 8 + 6 * 140 = 848.
        const size_t rows = (sheet.names.size() + Columns - 1) / Columns;
        const float spare = 8 + CellHeight * static_cast<float>(rows);
        sheet.panel = {8, spare, Big};
        sheet.faded = {8 + CellWidth, spare, Big};
        sheet.bar = {8 + 2 * CellWidth, spare, Big};
        sheet.greenHealth = {8 + 3 * CellWidth, spare, Big};
        sheet.halfBackdrop = {8 + 4 * CellWidth, spare, Big};
        for (const Game::CardsType card : Values<Game::CardsType>()) {
            if (card != Game::CardsType::NONE) {
                sheet.cards.push_back(Game::Sprites::CardIconSprite(card));
            }
        }
        // Each test may run in a process of its own at the same time as the others: each draws its own
        // sheet, then leaves it as icon-sheet.png to look at.
        const std::string folder = HOLDOUT_APP_TEST_OUTPUT;
        const std::string png = folder + "/icon-sheet-" + std::to_string(::getpid()) + ".png";
        // A file left by an earlier process with the same number must not be loaded as this run's
        // result.
        std::filesystem::remove(png);
        Engine::Log log;
        log.SetEcho(false);
        Engine::ScopedLog scope(log);
        // The platform is given pointers to the log, audio and haptics, so they are declared
        // before it and destroyed after it.
        Engine::SilentAudio audio;
        Engine::SilentHaptics haptics;
        Engine::Platform::Services services;
        services.log = &log;
        services.audio = &audio;
        services.haptics = &haptics;
        Engine::Platform platform(services, 1);
        // The lambda captures nothing and reads the static sheet, which must therefore be filled
        // before the scene is loaded.
        platform.RegisterScene("Sheet", [](Engine::Scene& s) { BuildSheet(s, sheet); });
        platform.LoadScene("Sheet");
        App::HostOptions options;
        // The window has the reference size, so one unit of the sheet is one pixel and tile
        // positions index the screenshot directly.
        options.width = 1080;
        options.height = 1920;
        options.frames = 2;
        options.screenshotPath = png;
        status = App::RunDesktop(options, platform);
        // Kept in a static because the log ends with this function.
        errors = log.ErrorLines();
        shot = Picture::Load(png);
        std::error_code ignored;
        // The error code form does not throw. A failed rename is harmless to the tests, since the
        // picture is already loaded.
        std::filesystem::rename(png, folder + "/icon-sheet.png", ignored);
    }

    void SetUp() override {
        ASSERT_EQ(status, 0);
        // The message is built only when the assertion fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(shot.width, 1080);
        ASSERT_EQ(shot.height, 1920);
        // The extra tiles must end above the ground's lower edge, or they would be compared
        // against the battle's background.
        ASSERT_LT(sheet.panel.y + Big, GroundHeight);
    }

    // Takes fractions of the tile from its top left: 0.5, 0.5 in a tile of 120 at 8, 848 reads
    // pixel 68, 908. Fractions must stay below 1 to remain inside.
    static const unsigned char* At(Tile t, float fx, float fy) {
        return shot.At(static_cast<int>(t.x + t.size * fx), static_cast<int>(t.y + t.size * fy));
    }
    // A missing name gives names.size(), for which Cell would still return a place; callers assert
    // the index first.
    static size_t Index(const char* name) {
        return static_cast<size_t>(std::find(sheet.names.begin(), sheet.names.end(), name) -
                                   sheet.names.begin());
    }
    // Pixels of a square farther than `by` from a colour.
    static int Off(Tile t, Color c, int by) {
        int n = 0;
        for (int y = 0; y < static_cast<int>(t.size); ++y) {
            for (int x = 0; x < static_cast<int>(t.size); ++x) {
                n += Distance(shot.At(static_cast<int>(t.x) + x, static_cast<int>(t.y) + y), c) > by ? 1 : 0;
            }
        }
        return n;
    }

    static Sheet sheet;
    static Picture shot;
    static int status;
    static std::vector<std::string> errors;
};
Sheet IconSheetTest::sheet;
Picture IconSheetTest::shot;
// Starts as a failure, so SetUp passes only after a desktop run has returned 0.
int IconSheetTest::status = -1;
std::vector<std::string> IconSheetTest::errors;

TEST_F(IconSheetTest, AnUnknownNameIsAPanelAFadedPictureFadesAndABarStaysABar) {
    EXPECT_LT(Distance(At(sheet.panel, 0.5f, 0.5f), Tint), 12);
    // Checks the whole square, not a sample point, so even a faint outline would be found.
    EXPECT_EQ(Off(sheet.faded, Ground, 12), 0);
    for (const float fy : {0.1f, 0.5f, 0.9f}) {
        // The bar is half full: a quarter across is tint, three quarters across is ground. Three
        // heights show that the fill reaches from top to bottom, unlike a round coin.
        EXPECT_LT(Distance(At(sheet.bar, 0.25f, fy), Tint), 12);
        EXPECT_LT(Distance(At(sheet.bar, 0.75f, fy), Ground), 12);
    }
    // Half faded is half way between the ground and the picture.
    ASSERT_LT(Index("menu_bg"), sheet.names.size());
    for (const float fy : {0.2f, 0.5f, 0.8f}) {
        const unsigned char* full = At(Cell(Index("menu_bg")), 0.5f, fy);
        // Mixes in the 0 to 1 range: a red level of 100 is 0.392, and with the ground's 0.12 the
        // middle is 0.256, or level 65.
        const Color halfWay{(full[0] / 255.0f + Ground.r) / 2, (full[1] / 255.0f + Ground.g) / 2,
                            (full[2] / 255.0f + Ground.b) / 2};
        EXPECT_LT(Distance(At(sheet.halfBackdrop, 0.5f, fy), halfWay), 9) << fy;
    }
}

TEST_F(IconSheetTest, EachPictureDiffersFromAPanelAndFromEveryOther) {
    // The square has 14400 pixels: a picture must differ from the panel in more than 1800 and from
    // another picture in more than 720.
    const int area = static_cast<int>(Big * Big);
    for (size_t i = 0; i < sheet.names.size(); ++i) {
        EXPECT_GT(Differing(shot, Cell(i), sheet.panel), area / 8) << sheet.names[i] << " looks like a panel";
    }
    // The card icons of health and caps are the currency's own pictures.
    const std::set<std::pair<std::string, std::string>> shared{{"caps", "card_Caps"},
                                                               {"card_Health", "health"}};
    for (size_t i = 0; i < sheet.names.size(); ++i) {
        for (size_t j = i + 1; j < sheet.names.size(); ++j) {
            // minmax puts the smaller name first, as the pairs in shared are written; a pair
            // entered the other way round would never match.
            if (shared.count(std::minmax(sheet.names[i], sheet.names[j])) > 0) {
                continue;
            }
            EXPECT_GT(Differing(shot, Cell(i), Cell(j)), area / 20)
                << sheet.names[i] << " and " << sheet.names[j] << " look alike";
        }
    }
}

TEST_F(IconSheetTest, TheHealthHeartTakesAColourfulImagesColourElseItIsRed) {
    // A point just below the middle lies in the body of the heart. The given colour has green 191
    // and red 76, well over the margin of 60.
    const unsigned char* green = At(sheet.greenHealth, 0.5f, 0.55f);
    EXPECT_GT(green[1], green[0] + 60);
    ASSERT_LT(Index("health"), sheet.names.size());
    // This cell was drawn with the greyish Tint, which the heart must not take on.
    const unsigned char* red = At(Cell(Index("health")), 0.5f, 0.55f);
    EXPECT_GT(red[0], red[1] + 100);
}

TEST_F(IconSheetTest, CardIconsOverTheBattleArePaintedInASquareOfTheirOwn) {
    Engine::Log log;
    log.SetEcho(false);
    // Built only to ask its camera where the icons land; the pixels come from the suite's
    // screenshot.
    Engine::Platform probe(Engine::Platform::Services{&log}, 1);
    Engine::Scene scene("probe", probe, 1);
    BuildSheet(scene, sheet);
    const auto* camera = scene.FindComponent<Engine::Camera>();
    ASSERT_FALSE(sheet.cards.empty());
    for (size_t i = 0; i < sheet.cards.size(); ++i) {
        const Vector2 c = camera->WorldToScreenPoint(WorldSpot(i), {1080, 1920});
        const Tile square{c.x - 30, c.y - 30, 60};
        ASSERT_GT(square.x, 0);
        // Above this line the sheet's ground would cover the icon, so the whole square has to lie
        // below it and within the window.
        ASSERT_GT(square.y, GroundHeight);
        ASSERT_LT(square.y + square.size, 1920);
        // A pixel near the left edge in the icon's own row serves as the colour of the empty
        // battle.
        const unsigned char* clear = shot.At(2, static_cast<int>(c.y));
        const Color battle{clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f};
        // At least a quarter of the square, more than 900 of 3600 pixels, must stand out from the
        // background.
        EXPECT_GT(Off(square, battle, 40), 60 * 60 / 4) << sheet.cards[i];
    }
}

} // namespace
