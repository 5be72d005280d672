// The game binary ends on SIGTERM and SIGINT with its save in place, and a
// special file in place of the save never holds up its start.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "save/SaveDataCtrlTestSupport.h"

extern char** environ;

using namespace SaveTest;

namespace {

using SaveSignals = StoreTest;
using Clock = std::chrono::steady_clock;

// The game binary on the headless backend, its input a pipe kept open (as an
// automation client would) until it ends.
struct Game {
    pid_t pid = -1;
    int input = -1;

    bool Start(const std::string& dataDir, std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        args.insert(args.begin(), {POPURINO_BINARY_DIR "/popurino", "--data-dir", dataDir});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        input = fds[1];
        return rc == 0;
    }
    // Its exit code; minus the signal when a signal's default action killed it;
    // -1000 if it is still running after `seconds` (it is killed then).
    int Wait(double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ::close(input);
                return -1000;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(input);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

bool WaitForFile(const std::string& path, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!std::filesystem::exists(path))
        if (Clock::now() > deadline) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

// A recorded tap on the title once it waits for one (frame 32 at 30 fps), so a
// headless run goes on into the home scene, which saves its first board.
std::string TitleTapReplay(const std::string& dir) {
    const std::string path = dir + "/title-tap.replay";
    std::ofstream(path) << "40 began 540 960\n41 ended 540 960\n";
    return path;
}

}  // namespace

TEST_F(SaveSignals, TermAndIntEndTheGameWithItsSaveInPlace) {
    // The home scene saves its first board at once; the signal comes after it.
    const struct { const char* name; std::vector<std::string> args; std::string input; int sig; } cases[] = {
        {"frame loop, SIGTERM", {"--headless", "--frames", "100000000", "--replay", TitleTapReplay(dir.path)}, "",
         SIGTERM},
        {"frame loop, SIGINT", {"--headless", "--frames", "100000000", "--replay", TitleTapReplay(dir.path)}, "",
         SIGINT},
        {"automation waiting for its next line, SIGTERM", {"--automation"},
         "frames 40\nclick Canvas/PanelSafeArea/PanelTitleUI\nframes 40\n", SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path + "/savedata");
        Game game;
        ASSERT_TRUE(game.Start(dir.path, c.args));
        ASSERT_EQ(::write(game.input, c.input.data(), c.input.size()), static_cast<ssize_t>(c.input.size()));
        ASSERT_TRUE(WaitForFile(FilePath(), 20)) << "the game saved nothing";
        ::kill(game.pid, c.sig);
        // It exits by itself with the usual code; it used to die where it stood
        // (a save half done), or to run on.
        EXPECT_EQ(game.Wait(10), 128 + c.sig);
        auto loaded = LoadFresh();
        ASSERT_TRUE(loaded);
        EXPECT_GE(loaded->floorSize, 4);  // the board it had saved
    }
}

TEST_F(SaveSignals, AFifoInPlaceOfTheSaveDoesNotHoldUpTheStart) {
    std::filesystem::create_directories(dir.path + "/savedata");
    ASSERT_EQ(::mkfifo(FilePath().c_str(), 0644), 0);
    Game game;
    ASSERT_TRUE(game.Start(dir.path, {"--headless", "--frames", "90", "--replay", TitleTapReplay(dir.path)}));
    EXPECT_EQ(game.Wait(20), 0);  // it used to wait for a writer for ever
    struct stat st {};
    ASSERT_EQ(::lstat(BrokenPath(1).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // set aside as it was
    EXPECT_TRUE(LoadFresh());           // and a real save in its place
}
