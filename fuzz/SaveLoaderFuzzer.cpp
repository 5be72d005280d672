// Feeds bytes to the save loader twice: as the bytes of a save file, and as the
// plain text inside one (encrypted with the build's key first), so that inputs
// reach the JSON and field checks and not only the cipher. Whatever the input,
// the loader must not crash or hang; a refused file must leave the state as it
// was, and a loaded state must save and load back to itself.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Cipher.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "save/SaveDataCtrl.h"

namespace {

using Quorbel::SaveData;
using Quorbel::SaveDataCtrl;

void Check(bool ok) {
    if (!ok) std::abort();
}

Engine::Bytes Encrypt(const SaveDataCtrl& ctrl, std::span<const std::uint8_t> plain) {
    auto cipher = Engine::Cipher::Encrypt(
        Engine::Cipher::ToBytes(ctrl.CreateKeyFromString(Engine::Settings::CipherKey())),
        Engine::Cipher::ToBytes(ctrl.CreateIVFromString(Engine::Settings::CipherIV())), plain);
    Check(cipher.has_value());
    return *cipher;
}

void LoadOnce(std::span<const std::uint8_t> fileBytes) {
    SaveDataCtrl ctrl;
    const SaveData before = ctrl.saveData;
    if (!ctrl.LoadFromFileBytes(fileBytes)) {
        Check(ctrl.saveData == before);
        return;
    }
    const SaveData& loaded = ctrl.saveData;
    Check(loaded.libCnt >= 0 && loaded.libCnt <= SaveData::LIB_MAX);
    // What was loaded saves and loads back unchanged.
    ctrl.TakeSnapshot();
    const std::string text = ctrl.saveDic.Dump();
    SaveDataCtrl again;
    Check(again.LoadFromFileBytes(
        Encrypt(again, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})));
    Check(again.saveData == loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Log::SetCapacity(16);  // the loader logs what it reads
        // The store's paths only; nothing here touches the file system.
        Engine::Files::SetDataDir((std::filesystem::temp_directory_path() / "popurino-fuzz").string());
        return true;
    }();
    (void)ready;
    const std::span<const std::uint8_t> input(data, size);
    LoadOnce(input);
    SaveDataCtrl keyHolder;
    LoadOnce(Encrypt(keyHolder, input));
    Engine::Log::Clear();
    return 0;
}
