// The start-up check: a build whose key setting or board templates are missing or
// damaged stops before anything reads or writes the save, with a message that
// says what is wrong, and a stage never indexes past its insect pool.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/Resources.h"
#include "save/StartupCheck.h"
#include "scene/HomeSceneStateTestSupport.h"
#include "save/SaveDataCtrlTestSupport.h"

extern char** environ;

using namespace SaveTest;

namespace {

namespace fs = std::filesystem;

// An asset folder that is the real one, file for file (as links), except for the
// files a test replaces.
struct AssetCopy {
    explicit AssetCopy(const std::string& root) : root(root) {
        const fs::path real = POPURINO_TEST_ASSETS;
        for (const auto& top : fs::directory_iterator(real)) {
            const std::string name = top.path().filename().string();
            if (name == "Prefabs" || name == "Config") {
                fs::create_directories(root + "/" + name);
                for (const auto& f : fs::directory_iterator(top.path()))
                    fs::create_symlink(f.path(), root + "/" + name + "/" + f.path().filename().string());
            } else {
                fs::create_directory_symlink(top.path(), root + "/" + name);
            }
        }
    }
    // Replaces a file with `text`, or removes it when text is null.
    void Put(const std::string& relative, const char* text) const {
        fs::remove(root + "/" + relative);
        if (text) std::ofstream(root + "/" + relative) << text;
    }
    std::string root;
};

class StartupCheckTest : public StoreTest {
protected:
    void TearDown() override {
        Engine::Resources::SetRoot(POPURINO_TEST_ASSETS);
        Engine::Resources::ClearCache();
        StoreTest::TearDown();
    }
};

// Runs the game binary headless for a frame with the given asset folder; its
// exit code, with what it wrote to stderr in `errors`.
int RunGame(const std::string& assets, const std::string& dataDir, const std::string& errFile) {
    const std::string exe = POPURINO_BINARY_DIR "/popurino";
    std::string a0 = exe, a1 = "--headless", a2 = "--frames", a3 = "2", a4 = "--data-dir", a5 = dataDir;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    std::vector<std::string> env = {"POPURINO_ASSETS=" + assets, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST_F(StartupCheckTest, MissingOrDamagedTemplatesAndKeySettingsAreNamed) {
    EXPECT_EQ(Quorbel::StartupProblem(), std::nullopt);  // the shipped build is whole
    struct Case { const char* name; const char* file; const char* text; const char* named; };
    const Case cases[] = {
        {"template missing", "Prefabs/Insect.json", nullptr, "\"Prefabs/Insect\" is missing"},
        {"template damaged", "Prefabs/Insect.json", "{\"name\":", "\"Prefabs/Insect\" is damaged"},
        {"template without its controller", "Prefabs/Coin.json", "{\"name\":\"Coin\",\"components\":[]}",
         "\"Prefabs/Coin\" has no CoinObjCtrl"},
        {"settings missing", "Config/settings.json", nullptr, "\"cipherKey\" is missing"},
        {"settings damaged", "Config/settings.json", "{\"cipherKey\":\"Q7MZ", "\"cipherKey\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesTest::TempDir root;
        AssetCopy assets(root.path);
        assets.Put(c.file, c.text);
        Engine::Resources::SetRoot(root.path);
        Engine::Resources::ClearCache();
        // The settings are read from the asset folder at their first use.
        const std::string before = std::getenv("POPURINO_ASSETS") ? std::getenv("POPURINO_ASSETS") : "";
        ::setenv("POPURINO_ASSETS", root.path.c_str(), 1);
        Engine::Settings::Reset();
        auto problem = Quorbel::StartupProblem();
        ::setenv("POPURINO_ASSETS", before.c_str(), 1);
        Engine::Settings::Reset();
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
    }
}

TEST_F(StartupCheckTest, TheGameStopsWithAMessageAndLeavesTheSaveAlone) {
    {
        SaveDataCtrl writer;
        writer.saveData = VariedState(1);
        writer.StartSave(1).Wait();
    }
    const Bytes onDisk = *ReadBytes(FilePath());
    const struct { const char* file; const char* text; const char* named; } cases[] = {
        {"Config/settings.json", "{\"cipherKey\":", "cipherKey"},
        {"Prefabs/Insect.json", nullptr, "Prefabs/Insect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ServicesTest::TempDir root;
        AssetCopy assets(root.path);
        assets.Put(c.file, c.text);
        const std::string errFile = root.File("stderr.txt");
        EXPECT_EQ(RunGame(root.path, dir.path, errFile), 1);
        std::ifstream in(errFile);
        const std::string errors((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
        EXPECT_EQ(ReadBytes(FilePath()), onDisk);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path + "/savedata"), {}), 1);  // nothing beside it
    }
}

TEST_F(StartupCheckTest, AStageWithoutInsectObjectsIndexesNoSlotPastThePool) {
    // Without the template the pool is empty and every insect keeps the slot
    // placeholder 999; the stage's set-up looked up that slot in the 121.
    ServicesTest::TempDir root;
    AssetCopy assets(root.path);
    assets.Put("Prefabs/Insect.json", nullptr);
    Engine::Resources::SetRoot(root.path);
    Engine::Resources::ClearCache();
    homestate::HomeApp home(dir.path + "/home", 3, homestate::T0());
    home.save().tutorialState = 1000;
    homestate::SetRank(home.save(), 1);
    home.StepToIdle();
    HomeSceneCtrl& c = home.ctrl();
    bool placeholder = false;
    for (const auto& d : c.insectDataList) placeholder = placeholder || d.objIdx == 999;
    ASSERT_TRUE(placeholder);
    c.ClickButtonPuzzleStart();
    for (int i = 0; i < 120 && c.stateScene != 1100; ++i) home.app.StepFrames(1);
    EXPECT_EQ(c.stateScene, 1100);
}
