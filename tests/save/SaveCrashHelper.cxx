// Saves in a loop until killed, for the crash test (SaveCrashTest.cpp). Usage:
//   save_crash_helper DATA_DIR FIRST
// Save k writes the state numbered FIRST + k (coins = the number, the book size
// and the music volume follow it) and then prints the number on its own line.
// Writes go out in small pieces with pauses, as on a slow phone's storage, so
// that a kill lands inside a write often and a write that is not atomic shows.
// The file name ends in .cxx so the test binary's *.cpp glob leaves it out.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "save/SaveDataCtrl.h"

namespace {

class SlowFileSystem : public Engine::FileSystem {
public:
    int OpenWrite(const std::string& path) override { return real.OpenWrite(path); }
    bool Write(int handle, std::span<const std::uint8_t> data) override {
        for (size_t at = 0; at < data.size(); at += PIECE) {
            if (!real.Write(handle, data.subspan(at, std::min(PIECE, data.size() - at)))) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool Sync(int handle) override { return real.Sync(handle); }
    bool Close(int handle) override { return real.Close(handle); }
    bool Rename(const std::string& from, const std::string& to) override { return real.Rename(from, to); }
    bool Remove(const std::string& path) override { return real.Remove(path); }
    bool SyncDir(const std::string& dir) override { return real.SyncDir(dir); }
    bool MakeDirs(const std::string& dir) override { return real.MakeDirs(dir); }
    std::optional<Engine::Bytes> ReadAll(const std::string& path, size_t maxBytes, ReadFault* fault) override {
        return real.ReadAll(path, maxBytes, fault);
    }
    bool Exists(const std::string& path) override { return real.Exists(path); }
    Presence Probe(const std::string& path) override { return real.Probe(path); }

private:
    static constexpr size_t PIECE = 1024;
    Engine::FileSystem& real = Engine::Files::Real();
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    Engine::Files::SetDataDir(argv[1]);
    SlowFileSystem slow;
    Engine::Files::Use(&slow);
    Engine::Log::SetCapacity(64);
    Quorbel::SaveDataCtrl ctrl;
    for (int number = std::atoi(argv[2]);; ++number) {
        Quorbel::SaveData& d = ctrl.saveData;
        d.beetleCoin = number;
        d.libCnt = number % (Quorbel::SaveData::LIB_MAX + 1);
        for (int i = 0; i < d.libCnt; ++i) d.lib[i] = {i, true, number};
        d.bgmMasterVol = static_cast<float>(number % 100) / 100;
        ctrl.TakeSnapshot();
        Engine::Log::Clear();
        ctrl.SaveTask(number);
        if (!Engine::Log::Contains("End:" + std::to_string(number))) return 1;
        const std::string line = std::to_string(number) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
