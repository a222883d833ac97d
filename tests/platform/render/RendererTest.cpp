/*
 * Checks whole frames from the renderer, either drawn offscreen or saved as a PNG and loaded
 * again, by looking at single pixels. The fixture supplies a stage, a camera with a blue
 * background and a temporary folder for the files. A screenshot is taken in two steps: the request
 * is accepted or refused at once, and the file is there after the next frame. World positions turn
 * into pixels through the view height of 10 units, which gives 72 pixels a unit on a 1280 x 720
 * screen and 108 on a 2400 x 1080 one.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/DataFolder.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/ShapeSprite.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/ui/Dimmer.hpp"
#include "platform/ui/Label.hpp"
#include "support/Pixels.hpp"
#include "support/UiStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::platform {
namespace {

namespace fs = std::filesystem;

// Allows 3 steps of difference in each channel, so half of 255 may come out as 127 or 128.
void ExpectColor(SDL_Surface* surface, glm::ivec2 at, glm::ivec3 rgb, const char* what) {
    glm::ivec4 p = testing::PixelAt(surface, at.x, at.y);
    EXPECT_NEAR(p.r, rgb.r, 3) << what;
    EXPECT_NEAR(p.g, rgb.g, 3) << what;
    EXPECT_NEAR(p.b, rgb.b, 3) << what;
}

// Shared scene for the tests below. The camera pointer refers to a component inside the stage's
// engine, so it is good only as long as the stage lives.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        GameObject& eye = stage.engine.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->viewHeight = 10;
        camera->background = Color::FromBytes(0, 0, 255);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("kippo-render-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    ~RendererTest() override { fs::remove_all(folder); }

    // Returns the sprite so that a test can go on to change it, as the sorting check does with
    // sortingOrder.
    ShapeSprite& AddSprite(const char* name, Shape shape, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
        GameObject& object = stage.engine.CreateObject(name);
        object.transform().SetPosition({at, 0});
        return object.AddComponent<ShapeSprite>(std::move(shape), size, color);
    }

    testing::UiStage stage;
    Camera* camera = nullptr;
    fs::path folder;
};

TEST_F(RendererTest, HeadlessScreenshotIsAPngOfTheFrameAtTheScreenSize) {
    AddSprite("Ball", Shape::Circle(), {0, 0}, {2, 2}, Color::FromBytes(255, 0, 0));
    // Sorting: order 1 over order 0 at the same place, whatever the order of creation.
    AddSprite("Top", Shape::Box(), {3, 0}, {1, 1}, Color::FromBytes(0, 255, 0)).sortingOrder = 1;
    // Created after Top at the same place and left at the default order, so drawing in order of
    // creation would leave yellow on top instead of green.
    AddSprite("Under", Shape::Box(), {3, 0}, {1, 1}, Color::FromBytes(255, 255, 0));
    GameObject& corner = stage.AddWidget("Corner", {0, 1}, {100, 100}, nullptr, {0, 1});
    corner.AddComponent<Image>(Shape::Box(), Color::kWhite);

    std::string file = (folder / "frame.png").string();
    Renderer& renderer = stage.engine.Service<Renderer>();
    // Only asks for the shot: capturePending stays true until the frame below has been drawn and
    // saved.
    ASSERT_TRUE(renderer.RequestScreenshot(file));
    EXPECT_TRUE(renderer.capturePending());
    stage.session.Frame();
    EXPECT_FALSE(renderer.capturePending());

    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    ExpectColor(png, {640, 360}, {255, 0, 0}, "the ball at the camera's centre");
    // 3 units at 72 pixels each put the two boxes 216 pixels right of the centre.
    ExpectColor(png, {640 + 3 * 72, 360}, {0, 255, 0}, "the higher order on top");
    ExpectColor(png, {640, 100}, {0, 0, 255}, "the camera's background");
    ExpectColor(png, {50, 50}, {255, 255, 255}, "the widget in the top-left corner, over the world");
    // IMG_Load hands over a new surface that the test must free, unlike the frames from
    // RenderOffscreen, which these tests leave alone.
    SDL_FreeSurface(png);
}

TEST_F(RendererTest, ShotsFollowTheScreenSizeAndTheCanvasScales) {
    stage.engine.Service<Screen>().SetSize({2400, 1080});
    AddSprite("Ball", Shape::Circle(), {1, 0}, {1, 1}, Color::FromBytes(255, 0, 0));
    GameObject& dim = stage.engine.CreateObject("Dimmer", stage.canvas);
    // Black at half opacity takes 255 down to about 128, for the red ball and for the blue
    // background alike.
    dim.AddComponent<Dimmer>().color = glm::vec4(0, 0, 0, 0.5f);

    SDL_Surface* frame = stage.engine.Service<Renderer>().RenderOffscreen();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, 2400);
    EXPECT_EQ(frame->h, 1080);
    ExpectColor(frame, {1200 + 108, 540}, {128, 0, 0}, "a world unit is 108 pixels here; the dimmer halves it");
    ExpectColor(frame, {5, 5}, {0, 0, 128}, "the dimmer covers the whole screen");
}

TEST_F(RendererTest, AnUnwritableScreenshotIsRefusedWithOneLine) {
    testing::ExpectLogError("refused: it is a folder");
    testing::ExpectLogError("does not exist");
    Renderer& renderer = stage.engine.Service<Renderer>();
    // Fails because its parent folder is missing; the next request fails because the path itself
    // is a folder. The log lines are checked in this order.
    EXPECT_FALSE(renderer.RequestScreenshot((folder / "missing" / "shot.png").string()));
    EXPECT_FALSE(renderer.RequestScreenshot(folder.string()));
    // A refused request leaves nothing behind for a later frame to save.
    EXPECT_FALSE(renderer.capturePending());
    // An ASSERT, because the checks below index the first two lines and must not run when there
    // are fewer.
    ASSERT_EQ(stage.log.lines().size(), 2u);
    EXPECT_NE(stage.log.lines()[0].text.find("does not exist"), std::string::npos) << stage.log.lines()[0].text;
    EXPECT_NE(stage.log.lines()[1].text.find("is a folder"), std::string::npos) << stage.log.lines()[1].text;
}

TEST_F(RendererTest, DataFolderShotsTakeTheNextFreeName) {
    // The data folder is a static setting that outlasts this test, so the old path is kept and put
    // back once the shot is taken.
    std::string previous = DataFolder::Path();
    ASSERT_TRUE(DataFolder::Set(folder.string()));
    Renderer& renderer = stage.engine.Service<Renderer>();
    // The temporary stream closes at the end of this statement, so the name is taken on disk
    // before the request. Its 4 bytes show later that the file was left alone.
    std::ofstream(folder / "screenshot-001.png") << "kept";
    ASSERT_TRUE(renderer.RequestScreenshotInDataFolder());
    stage.session.Frame();
    DataFolder::Set(previous);
    EXPECT_TRUE(fs::exists(folder / "screenshot-002.png"));
    EXPECT_EQ(fs::file_size(folder / "screenshot-001.png"), 4u) << "an earlier shot is never overwritten";
}

TEST_F(RendererTest, CinematicBarsCoverATenthOfTheViewEach) {
    camera->letterbox = 1;
    SDL_Surface* frame = stage.engine.Service<Renderer>().RenderOffscreen();
    ASSERT_NE(frame, nullptr);
    // A tenth of 720 is 72 pixels, so y = 60 lies inside the top bar and y = 90 below it. The
    // bottom bar starts at 648, and 719 - 60 = 659 is inside it.
    ExpectColor(frame, {640, 60}, {0, 0, 0}, "the top bar");
    ExpectColor(frame, {640, 719 - 60}, {0, 0, 0}, "the bottom bar");
    ExpectColor(frame, {640, 90}, {0, 0, 255}, "below the bar");
}

TEST_F(RendererTest, LabelsDrawTextAndAMissingFontIsToldOnce) {
    testing::ExpectLogError("cannot be opened");
    camera->background = Color::kBlack;
    GameObject& title = stage.AddWidget("Title", {0.5f, 0.5f}, {600, 100});
    title.AddComponent<Label>("KIPPO ROLL", 64).bold = true;
    // Counts bright samples at every second pixel of the title's 600 x 100 area around the centre
    // (640, 360). That is 300 x 50 = 15000 samples, and on a black background only the text can
    // light them.
    auto litPixels = [&](SDL_Surface* frame) {
        int lit = 0;
        for (int y = 310; y < 410; y += 2) {
            for (int x = 340; x < 940; x += 2) lit += testing::PixelAt(frame, x, y).r > 128 ? 1 : 0;
        }
        return lit;
    };
    EXPECT_GT(litPixels(stage.engine.Service<Renderer>().RenderOffscreen()), 100);

    // Static, so it is not tied to one engine. The engine created next draws its label with this
    // path in place.
    TextCache::SetFontFile("/no/such/font.ttf");
    Engine other;
    other.CreateObject("Canvas").AddComponent<Canvas>();
    other.CreateObject("Camera").AddComponent<Camera>().background = Color::kBlack;
    GameObject& words = other.CreateObject("Words", other.Find("Canvas"));
    words.AddComponent<Label>("KIPPO ROLL", 64);
    Renderer& renderer = other.Service<Renderer>();
    // Rendered twice on purpose: an error logged on every frame would be counted twice below.
    int lit = litPixels(renderer.RenderOffscreen()) + litPixels(renderer.RenderOffscreen());
    TextCache::SetFontFile("");
    EXPECT_EQ(lit, 0);
    int told = 0;
    // The stage's log also receives what the second engine reports, so the message is looked for
    // here.
    for (const LogCapture::Line& line : stage.log.lines())
        told += line.text.find("cannot be opened") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace kippo::platform
