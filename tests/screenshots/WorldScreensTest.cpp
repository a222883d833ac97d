/*
 * Loads one level per world in the real engine, lets the ball roll right, and checks the
 * background layers while saving pictures of them. Enter registers and loads a scene built around
 * one map and then presses right; Layers counts the picture sprites by name, and Photograph draws
 * a frame to a file and reads it back. Each test calls Enter first, because the sprite counts, the
 * camera position and the scrolling layers all come from the scene it loads. The worlds of the
 * first test share one engine and are visited in turn.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/GameContent.hpp"
#include "content/LevelSceneParts.hpp"
#include "content/levels/LevelMapContent.hpp"
#include "game/camera/ParralaxScrolling.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PictureSprite.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screen.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::content {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// One level of each world, rolled to the right by the real Kippo: the first episode's level 1-1,
// and a small map of the same shape in each other world. It photographs each world into the
// build folder's "screenshots" at 1280x720 and 2400x1080, and five frames a second apart.
class WorldScreens : public ::testing::Test {
protected:
    WorldScreens() {
        RegisterGameContent(stage.engine);
        fs::create_directories(folder);
        game::DataCentre::IntroTutorial = false;
    }

    // The level scene's parts and one level object reading `map` (under assets/levels).
    void Enter(int episode, const std::string& map) {
        std::string file = std::string(KIPPO_ASSETS_DIR) + "/levels/" + map;
        // The builder outlives this call's arguments, so it captures them by copy. The map is part
        // of the scene's name, which gives each world its own entry in the shared engine. The
        // episode is set before the scene parts are built.
        engine.scenes().Register("WorldTest " + map, [episode, file, map](platform::Engine& e) {
            game::DataCentre::currentEpisode = episode;
            e.Service<LevelSceneParts>().BuildAll(e);
            auto& content = e.CreateObject("Level").AddComponent<LevelMapContent>();
            content.mapFile = file;
            content.displayName = "assets/levels/" + map;
            content.levelName = map;
        });
        engine.LoadScene("WorldTest " + map);
        stage.session.Frames(2);
        ASSERT_NE(engine.FindObjectOfType<game::ZoLevel>(), nullptr) << map;
        // No release is sent afterwards, so the press still holds during the later steps and
        // pictures.
        stage.Trigger(game::EnumUtil::INPUT_EVENT, "RightPressed");
    }

    void Photograph(const std::string& name, glm::ivec2 size = {1280, 720}) {
        engine.Service<platform::Screen>().SetSize(size);
        std::string path = (folder / name).string();
        // A picture left by an earlier run would satisfy the load below even if nothing new was
        // written.
        fs::remove(path);
        ASSERT_TRUE(engine.Service<platform::Renderer>().RequestScreenshot(path));
        stage.session.Frame();
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr) << path;
        EXPECT_EQ(png->w, size.x);
        SDL_FreeSurface(png);
        engine.Service<platform::Screen>().SetSize({1280, 720});
    }

    // The background layers as they stand: drawing's name -> the number of sprites showing it.
    std::map<std::string, int> Layers() const {
        std::map<std::string, int> found;
        for (auto* sprite : engine.FindObjectsOfType<platform::PictureSprite>()) {
            std::string name = sprite->gameObject().name();
            // Tiles count under their parent's name, so four tiles below "Backdrop Clouds" give
            // that name 4. A sprite whose name starts with "Tile" must have a parent.
            if (name.rfind("Tile", 0) == 0) name = sprite->transform().parent()->gameObject().name();
            ++found[name];
        }
        return found;
    }

    float CameraX() const { return engine.FindObjectOfType<platform::Camera>()->transform().position().x; }

    // Members are built in this order and destroyed in reverse, so the sandbox surrounds the
    // stage's whole life, and the engine reference binds to a stage that already exists.
    testing::SaveSandbox save;
    testing::GameStage stage;
    platform::Engine& engine = stage.engine;
    fs::path folder = fs::path(KIPPO_BINARY).parent_path() / "screenshots";
};

// The theme only labels failures and names the picture files; what the game receives is the
// episode and the map.
struct World {
    const char* theme;
    int episode;
    const char* map;
    const char* layers[4];
};
const World kWorlds[] = {
    {"DerezIdude", 1, "e1/l01.tmj", {"Backdrop Clouds", "Backdrop FarHills", "Backdrop Hills", "Backdrop Meadow"}},
    {"Desert", 2, "test/desert.tmj", {"Backdrop SunHaze", "Backdrop Mesas", "Backdrop FarDunes", "Backdrop Dunes"}},
    {"Forest",
     3,
     "test/forest.tmj",
     {"Backdrop FarTreeLine", "Backdrop TreeLine", "Backdrop CanopyLight", "Backdrop Undergrowth"}},
};

TEST_F(WorldScreens, EachWorldShowsItsOwnLayersAndNearerLayersPassFaster) {
    for (const World& world : kWorlds) {
        SCOPED_TRACE(world.theme);
        Enter(world.episode, world.map);
        std::map<std::string, int> layers = Layers();
        for (const char* layer : world.layers) EXPECT_GT(layers[layer], 0) << layer;
        stage.session.Step(2);
        std::string theme = world.theme;
        Photograph(theme + ".png");
        Photograph(theme + "-2400x1080.png", {2400, 1080});

        // Five frames a second apart; on screen, each layer must travel less than the one in front.
        std::vector<game::ParralaxScrolling*> scrolling = engine.FindObjectsOfType<game::ParralaxScrolling>();
        // The largest scale comes first, as the layer expected to keep closest to the camera and
        // so to move least on screen. The loop below relies on this order.
        std::sort(scrolling.begin(), scrolling.end(),
                  [](auto* a, auto* b) { return a->ParallaxScale > b->ParallaxScale; });
        ASSERT_GE(scrolling.size(), 2u);
        std::vector<float> from;
        // Offsets from the camera, not world positions, are kept, so that the later difference is
        // movement on screen.
        for (auto* layer : scrolling) from.push_back(layer->transform().position().x - CameraX());
        float cameraFrom = CameraX();
        for (int frame = 0; frame < 5; ++frame) {
            if (frame > 0) stage.session.Step(1);
            Photograph(theme + "-series-" + std::to_string(frame + 1) + ".png");
        }
        float travelled = CameraX() - cameraFrom;
        EXPECT_GT(travelled, 10) << "the ball rolled on";
        float previous = 0;
        for (size_t i = 0; i < scrolling.size(); ++i) {
            // If the camera travels 20 and a layer 16, the layer has shifted 4 on screen. The next
            // one must then shift more than 4 + 2 = 6, yet less than 20; the first needs more than
            // 2.
            float onScreen = std::abs(scrolling[i]->transform().position().x - CameraX() - from[i]);
            EXPECT_GT(onScreen, previous + 0.1f * travelled) << scrolling[i]->gameObject().name();
            EXPECT_LT(onScreen, travelled) << "a background passes slower than the level";
            previous = onScreen;
        }
    }
}

TEST_F(WorldScreens, LayersPlacedInTheMapReplaceTheWorldsOwn) {
    Enter(3, "test/backgrounds.tmj");
    std::map<std::string, int> layers = Layers();
    // Looking up an absent name in the map yields 0, so this passes when no such sprite exists.
    EXPECT_EQ(layers["Backdrop FarTreeLine"], 0) << "the Forest's own layers are not made";
    EXPECT_EQ(layers["Backdrop Clouds"], 4) << "a ring of four tiles";
    EXPECT_EQ(layers["Backdrop SunHaze"], 1);
    EXPECT_EQ(layers["Backdrop Mesas"], 1);
    EXPECT_EQ(layers["Backdrop CanopyLight"] + layers["Backdrop CanopyLight clone"], 2) << "a texture and its clone";
    stage.session.Step(2);
    Photograph("placed-backgrounds.png");
}

}  // namespace
}  // namespace kippo::content
