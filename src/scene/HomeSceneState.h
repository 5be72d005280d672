#pragma once

namespace Engine {
class App;
class Json;
}  // namespace Engine
namespace Quorbel {
class SaveData;
}

// What the automation's "state" answer shows of the game: the home scene's
// state code and the save data's fields. Both are read when "state" is asked.
void AddHomeSceneStateProviders(Engine::App& app);

// Every field of the save record, by field name.
void WriteSaveDataState(const Quorbel::SaveData& save, Engine::Json& out);
