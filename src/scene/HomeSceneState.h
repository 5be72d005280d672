#pragma once

namespace Engine {
class App;
class Json;
}  // namespace Engine
namespace Quorbel {
class SaveData;
}

// Adds to the automation's "state" answer the home scene's state code
// ("stateScene") and every field of the save data ("saveData"), read when
// "state" is asked.
void AddHomeSceneStateProviders(Engine::App& app);

// Every field of the save record, by field name.
void WriteSaveDataState(const Quorbel::SaveData& save, Engine::Json& out);
