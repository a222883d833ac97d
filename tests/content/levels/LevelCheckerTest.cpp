/*
 * Runs the level map checker in three ways: on the shipped assets folder, on small asset trees
 * written to a scratch folder, and through the game program's own command line. The scratch tests
 * write maps, run the checker and compare the exit code, the summary on the output stream and the
 * lines on the error stream word for word. Other tests go past the checker: they load a few named
 * maps to hold them to their design, and search the designers' page for the names in the schema.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/levels/LevelChecker.hpp"
#include "content/levels/LevelMapTestMap.hpp"
#include "content/levels/LevelSchema.hpp"
#include "support/ChildProcess.hpp"

namespace kippo::content {
namespace {

using testing::ScratchDir;

// Makes the parent folders first, since an ofstream creates a file but not the folders above it.
// The unnamed stream closes at the end of its statement, so the text is on disk before a checker
// run that follows.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// What one checker run leaves behind, with the two streams kept apart so that a test can pin which
// text goes to which.
struct CheckRun {
    int code;
    std::string out;
    std::string errors;
};

CheckRun RunCheck(const std::filesystem::path& assets) {
    std::ostringstream out, errors;
    int code = LevelChecker::Run(assets, out, errors);
    return {code, out.str(), errors.str()};
}

TEST(LevelCheckerTest, EveryShippedMapPasses) {
    LevelCheckReport report = LevelChecker::CheckAll(KIPPO_ASSETS_DIR);
    std::string errors;
    for (const LevelMapError& error : report.errors) errors += "\n  " + error.ToString();
    EXPECT_TRUE(report.ok()) << errors;
    // The four maps that the next test loads by name, three of e1 and the time attack one, already
    // make up this number.
    EXPECT_GE(report.maps, 4);
}

// What the first maps of episode 1 promise the level designers and the play-through scripts.
TEST(LevelCheckerTest, TheFirstLevelsHoldWhatTheyAreMadeToTeach) {
    const std::filesystem::path levels = std::filesystem::path(KIPPO_ASSETS_DIR) / "levels";
    int fallingBlocks = 0, slopes = 0;
    for (const char* name : {"e1/l01.tmj", "e1/l02.tmj", "e1/l03.tmj"}) {
        LevelMapLoad load = LevelMapLoader::LoadFile(levels / name);
        // Has to stop the test rather than just record a failure, because the next line
        // dereferences the optional.
        ASSERT_TRUE(load.map) << name;
        const LevelMap& map = *load.map;
        EXPECT_EQ(map.kind, LevelKind::Normal) << name;
        // Short enough for a first sitting (under a minute's roll), with two or three checkpoints.
        EXPECT_GE(map.size.x, 80.0f) << name;
        EXPECT_LE(map.size.x, 300.0f) << name;
        EXPECT_GE(map.checkPoints.size(), 2u) << name;
        EXPECT_LE(map.checkPoints.size(), 3u) << name;
        EXPECT_FALSE(map.OfTemplate(templates::kPit).empty()) << name;
        EXPECT_GE(map.totalStarsToCollect, 3) << name;
        fallingBlocks += static_cast<int>(map.OfTemplate(templates::kFallingBlock).size());
        // Any ground shape that is not a box counts as a slope, whatever its angle.
        for (const GroundShape& shape : map.ground) slopes += shape.box ? 0 : 1;
        // The start and every respawn point stand above the ground, inside the map.
        std::vector<int> points = map.checkPoints;
        // The list was copied from the const map so that the start can join the respawn points and
        // pass through the same two checks.
        points.push_back(map.startingPoint);
        for (int id : points) {
            // The result of Find is used without a null check: these ids come from references, and
            // the loader gives no map when a reference dangles.
            glm::vec2 at = map.Find(id)->position;
            EXPECT_GT(at.y, 0.5f) << name << " object " << id;
            EXPECT_LT(at.x, map.size.x) << name << " object " << id;
        }
    }
    EXPECT_GE(fallingBlocks, 1);
    EXPECT_GE(slopes, 3);

    // A new player learns switching to Dodido in 1-1, and meets a pickup and a hint in 1-3.
    LevelMapLoad first = LevelMapLoader::LoadFile(levels / "e1/l01.tmj");
    ASSERT_TRUE(first.map);
    EXPECT_EQ(first.map->OfTemplate(templates::kIntroTutorial).size(), 1u);
    // An ASSERT, as the next line takes element 0 of the same list.
    ASSERT_EQ(first.map->OfTemplate(templates::kBallHint).size(), 1u);
    EXPECT_EQ(first.map->OfTemplate(templates::kBallHint)[0]->String("RequiredBallIds"), "1");
    LevelMapLoad third = LevelMapLoader::LoadFile(levels / "e1/l03.tmj");
    ASSERT_TRUE(third.map);
    EXPECT_EQ(third.map->OfTemplate(templates::kBallUnlock).size(), 1u);
    EXPECT_EQ(third.map->OfTemplate(templates::kBallHint).size(), 1u);

    LevelMapLoad timeAttack = LevelMapLoader::LoadFile(levels / "test/timeattack.tmj");
    ASSERT_TRUE(timeAttack.map);
    EXPECT_EQ(timeAttack.map->kind, LevelKind::TimeAttack);
    EXPECT_FALSE(timeAttack.map->OfTemplate(templates::kTimedPlatform).empty());
}

// The designers' page is the only place they learn the field names from.
TEST(LevelCheckerTest, TheDesignersPageNamesEveryTemplateAndField) {
    std::ifstream in(std::filesystem::path(KIPPO_ASSETS_DIR) / "levels/README.md");
    // The extra parentheses round the first iterator keep this from being parsed as the
    // declaration of a function. A file that could not be opened leaves the text empty, which the
    // next line catches.
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(page.empty());
    const LevelSchema& schema = LevelSchema::Get();
    std::vector<LevelField> fields = schema.MapFields();
    // Both calls must give the same container, as a begin and an end taken from two copies would
    // not form a range.
    fields.insert(fields.end(), schema.GroundFields().begin(), schema.GroundFields().end());
    for (const LevelTemplate& row : schema.Templates()) {
        // A template needs a table cell of its own, while a field below only needs its name in
        // backticks somewhere on the page. A field that several templates share is therefore
        // satisfied by one mention.
        EXPECT_NE(page.find("| `" + row.name + "` |"), std::string::npos) << row.name;
        fields.insert(fields.end(), row.fields.begin(), row.fields.end());
    }
    for (const LevelField& field : fields)
        EXPECT_NE(page.find("`" + field.name + "`"), std::string::npos) << field.name;
}

TEST(LevelCheckerTest, ReportsEachErrorOnALineAndFailsWhenAnyMapIsBroken) {
    ScratchDir dir("check-levels");
    const std::filesystem::path assets = dir.path / "assets";
    nlohmann::json broken = testing::TestMap();
    // Gives a wrong value inside a well-named file; the two other faults below are valid map text
    // under a name or in a folder the game does not read.
    testing::SetProperty(testing::ObjectOf(broken, 6), "checkPointID", "string", "one");
    Write(assets / "levels/e1/l01.tmj", testing::kTestMapText);
    Write(assets / "levels/e1/l02.tmj", broken.dump());
    Write(assets / "levels/e1/level3.tmj", testing::kTestMapText);
    Write(assets / "levels/e4/l01.tmj", testing::kTestMapText);
    Write(assets / "levels/test/anything.tmj", testing::kTestMapText);
    Write(assets / "levels/e1/l01.solution", "0 quit\n");  // not a map

    CheckRun run = RunCheck(assets);
    EXPECT_EQ(run.code, 1);
    // Six files were written but the .solution is not counted: e1/l01, e1/l02, e1/level3, e4/l01
    // and test/anything make 5, of which the second, third and fourth have one error each.
    EXPECT_EQ(run.out, "check-levels: 5 maps, 3 with errors (3 errors)\n");
    // The whole text is compared, so the order of the lines is pinned too. Paths start at
    // "assets/" although the folder lies inside the scratch folder.
    EXPECT_EQ(run.errors,
              "assets/levels/e1/l02.tmj: object 6 (Level/CheckPoint): property \"checkPointID\" must be an int, not "
              "of Tiled type \"string\"\n"
              "assets/levels/e1/level3.tmj: the game reads e<episode>/l01.tmj to l20.tmj only\n"
              "assets/levels/e4/l01.tmj: the game has episodes e1 to e3 only\n");

    // Taking away the three faulty maps leaves e1/l01 and test/anything, the 2 maps of the second
    // summary.
    std::filesystem::remove(assets / "levels/e1/l02.tmj");
    std::filesystem::remove(assets / "levels/e1/level3.tmj");
    std::filesystem::remove_all(assets / "levels/e4");
    run = RunCheck(assets);
    EXPECT_EQ(run.code, 0) << run.errors;
    EXPECT_EQ(run.out, "check-levels: 2 maps, all valid\n");
    EXPECT_EQ(run.errors, "");
}

TEST(LevelCheckerTest, NoMapsToCheckIsAFailureNotASuccess) {
    ScratchDir dir("check-levels-empty");
    CheckRun missing = RunCheck(dir.path / "assets");
    EXPECT_EQ(missing.code, 1);
    // Looking for the text at position 0 only makes this a "starts with" test, which leaves the
    // rest of the message free.
    EXPECT_EQ(missing.errors.rfind("assets/levels: no such folder", 0), 0u) << missing.errors;

    // Now the folder exists but holds no map, which must fail with a message different from that
    // of the absent folder.
    std::filesystem::create_directories(dir.path / "assets/levels/e1");
    CheckRun empty = RunCheck(dir.path / "assets");
    EXPECT_EQ(empty.code, 1);
    EXPECT_EQ(empty.errors, "assets/levels: holds no level maps (.tmj)\n");
}

TEST(LevelCheckerTest, TheProgramChecksTheShippedMapsAndExits) {
    ScratchDir dir("check-levels-program");
    // The child runs in a scratch folder into which this test puts no assets, so it has to find
    // the maps without relying on its working folder.
    testing::ChildResult run = testing::RunProgram({"--check-levels"}, {.workDir = dir.path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace kippo::content
