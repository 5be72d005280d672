/*
 * Names each folder by process id and a counter, so parallel test runs do not share one, and
 * removes it with its owner.
 */
#include "platform/app/AppTestSupport.h"

#include <atomic>
#include <unistd.h>

namespace AppTest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("popurino-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace AppTest
