#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "save/SaveDataCtrlTestSupport.h"

extern char** environ;

using namespace SaveTest;

namespace {

using SaveCrash = StoreTest;

// A running save_crash_helper and the read end of its standard output.
struct Helper {
    pid_t pid = -1;
    int out = -1;
    std::string printed;

    bool Start(const std::string& dataDir, int first) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string path = POPURINO_BINARY_DIR "/save_crash_helper";
        std::string firstText = std::to_string(first);
        std::string dir = dataDir;
        char* argv[] = {path.data(), dir.data(), firstText.data(), nullptr};
        const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out = fds[0];
        return rc == 0;
    }

    // Reads what is printed until a whole line has come or `ms` have passed.
    bool WaitForLine(int ms) {
        while (printed.find('\n') == std::string::npos) {
            pollfd p{out, POLLIN, 0};
            if (::poll(&p, 1, ms) <= 0 || !ReadSome()) return false;
        }
        return true;
    }

    bool ReadSome() {
        char buffer[4096];
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n > 0) printed.append(buffer, static_cast<size_t>(n));
        return n > 0;
    }

    // Kills it, collects the rest of its output and returns the last number it
    // printed in full: the newest save it saw finished.
    int KillAndLastSaved() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        while (ReadSome()) {}
        ::close(out);
        printed.erase(printed.rfind('\n'));  // a torn last line does not count
        return std::stoi(printed.substr(printed.rfind('\n') + 1));
    }
};

}  // namespace

TEST_F(SaveCrash, AProcessKilledWhileSavingLeavesOneOfTheLastTwoStates) {
    std::mt19937 random(20240601);  // fixed, so the kill moments are the same each run
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int first = 1;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        Helper helper;
        ASSERT_TRUE(helper.Start(dir.path, first));
        ASSERT_TRUE(helper.WaitForLine(10000)) << "the helper saved nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        const int lastSaved = helper.KillAndLastSaved();

        // Either the save under way when it died had not replaced the file yet,
        // or it had and the number was not printed.
        auto loaded = LoadFresh();
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->beetleCoin == lastSaved || loaded->beetleCoin == lastSaved + 1)
            << loaded->beetleCoin << " after " << lastSaved;
        // One whole state, not a mix of two.
        EXPECT_EQ(loaded->libCnt, loaded->beetleCoin % (SaveData::LIB_MAX + 1));
        if (loaded->libCnt > 0) {
            EXPECT_EQ(loaded->lib[loaded->libCnt - 1].catchCount, loaded->beetleCoin);
        }
        EXPECT_FALSE(std::filesystem::exists(BrokenPath(1)));
        first = lastSaved + 2;
    }
}
