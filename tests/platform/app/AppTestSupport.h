#pragma once
#include <filesystem>
#include <string>

#include "platform/App.h"
#include "support/HeadlessOptions.h"

namespace AppTest {

// A fresh temp folder per test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Options of a headless app that starts without a scene.
inline Engine::AppOptions Headless() { return testsupport::HeadlessOptions(); }

}  // namespace AppTest
