#pragma once

namespace Engine {
class App;
class Json;
}  // namespace Engine
namespace Quorbel {
class SaveData;
}
class HomeSceneCtrl;

// Adds to the automation's "state" answer the home scene's state code
// ("stateScene"), every field of the save data ("saveData") and the board
// ("board"), read when "state" is asked.
void AddHomeSceneStateProviders(Engine::App& app);

// Every field of the save record, by field name.
void WriteSaveDataState(const Quorbel::SaveData& save, Engine::Json& out);

// The board: its edge "n", "floorScale", and per insect its data index, kind,
// cells, direction, actor state and screen position in pixels.
void WriteBoardState(const HomeSceneCtrl& ctrl, Engine::Json& out);
