// The game binary run from outside with files it cannot use: each failure is one
// line on stderr and a non-zero exit code, never a silent exit 0 or a run that
// goes on without saving.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/AppTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the process could not be started, a value that no expectation here accepts.
    int exitCode = -1;
    std::string errors;  // what it wrote to stderr
};

// Runs the game binary with `args` (stdin and stdout on /dev/null).
Outcome RunGame(const std::vector<std::string>& args, const std::string& errFile) {
    std::vector<std::string> all = {POPURINO_BINARY_DIR "/popurino"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Truncated at each run, so a file name used for several runs holds the last run's messages
    // only.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    Outcome out;
    // posix_spawn returns the error number itself. When it is not 0 there is no child to wait for,
    // so the function returns early.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return out;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal is reported as 128 plus the signal's number, as shells do. An
    // abort, signal 6, gives 134, so a crash cannot pass for exit code 1.
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read after waitpid has returned, when the child has written all it will.
    std::ifstream in(errFile);
    out.errors.assign(std::istreambuf_iterator<char>(in), {});
    return out;
}

// Counts newline characters, so a last line without one is left out: "a\nb" gives 1.
int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

TEST(AppFailure, EachUnusableFileIsOneLineOnStderrAndExitCodeOne) {
    AppTest::TempDir tmp;
    const std::string t = tmp.path().string();
    fs::create_directories(t + "/folder");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before a
    // run looks at it.
    std::ofstream(t + "/a-file") << "not a folder";
    fs::create_directories(t + "/saves-a-file");
    std::ofstream(t + "/saves-a-file/savedata") << "not a folder";
    // For file.dat this makes folder-file.dat/savedata/file.dat/inside, a folder where a save file
    // belongs. The inner folder keeps it from being empty, so a plain remove would fail on it too.
    for (const char* name : {"file.dat", "file.dat.bak", "file.dat.tmp"})
        fs::create_directories(t + "/folder-" + name + "/savedata/" + name + "/inside");
    // A line holds frame, phase, x and y; both touches fall within the three frames of a run.
    std::ofstream(t + "/ok.replay") << "1 began 540 960\n2 ended 540 960\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Searched for anywhere in the output, because the full message may hold the temp folder's
        // path, which changes from run to run.
        const char* said;  // a part of the line
    };
    const std::string data = t + "/data";
    const Case cases[] = {
        {"screenshot into a missing folder", {"--screenshot", t + "/no/such/shot.png"}, "screenshot"},
        {"screenshot onto a folder", {"--screenshot", t + "/folder"}, "it is a folder"},
        {"screenshot onto a full device", {"--screenshot", "/dev/full"}, "No space left on device"},
        {"replay file missing", {"--replay", t + "/none.replay"}, "there is no such file"},
        {"replay file a folder", {"--replay", t + "/folder"}, "not a regular file"},
        {"record into a missing folder", {"--record", t + "/no/such/touches.txt"}, "--record"},
        {"record onto a full device", {"--record", "/dev/full"}, "No space left on device"},
        {"data folder a file", {"--data-dir", t + "/a-file"}, "is not a folder"},
        {"save folder a file", {"--data-dir", t + "/saves-a-file"}, "savedata\" is in the place of the save folder"},
        {"save file a folder", {"--data-dir", t + "/folder-file.dat"}, "file.dat\" is a folder in the place of"},
        {"backup a folder", {"--data-dir", t + "/folder-file.dat.bak"}, "file.dat.bak\" is a folder"},
        {"temporary file a folder", {"--data-dir", t + "/folder-file.dat.tmp"}, "file.dat.tmp\" is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame limit lets a run that misses the bad file end by itself, with code 0, instead
        // of going on for good.
        std::vector<std::string> args = {"--headless", "--frames", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Rows about other files get a usable data folder, so the file under test is the only
        // reason to fail.
        if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", data});
        const Outcome out = RunGame(args, t + "/stderr.txt");
        EXPECT_EQ(out.exitCode, 1);
        // Exactly one newline: a second message about the same failure would make it 2.
        EXPECT_EQ(LineCount(out.errors), 1) << out.errors;
        EXPECT_TRUE(out.errors.starts_with("popurino: ")) << out.errors;
        EXPECT_NE(out.errors.find(c.said), std::string::npos) << out.errors;
    }
    // What was in the way is left as it was.
    EXPECT_TRUE(fs::is_regular_file(t + "/a-file"));
    EXPECT_TRUE(fs::is_regular_file(t + "/saves-a-file/savedata"));
    // The innermost folder is checked, which shows that the contents were kept as well.
    EXPECT_TRUE(fs::is_directory(t + "/folder-file.dat.bak/savedata/file.dat.bak/inside"));

    // The same run with files it can use says nothing and ends with 0.
    const Outcome ok = RunGame({"--headless", "--frames", "3", "--data-dir", data, "--replay", t + "/ok.replay",
                                "--record", t + "/touches.txt", "--screenshot", t + "/shot.png"},
                               t + "/stderr.txt");
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.errors, "");
    // A rough lower bound on the size alone; the picture is not decoded here.
    EXPECT_GT(fs::file_size(t + "/shot.png"), 1000u);
}
