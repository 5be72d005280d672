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
// ("stateScene"), every field of the save data ("saveData"), the board
// ("board") and the stage's figures ("stage"), read when "state" is asked.
void AddHomeSceneStateProviders(Engine::App& app);

// Every field of the save record, by field name.
void WriteSaveDataState(const Quorbel::SaveData& save, Engine::Json& out);

// The board: its edge "n", "floorScale", per insect its data index, kind,
// cells, direction, what a tap would do, actor state and screen position in
// pixels, and the "blocked" cells.
void WriteBoardState(const HomeSceneCtrl& ctrl, Engine::Json& out);

// The stage's figures: play time left and whether it runs, score, stage coins,
// catches, escapes, combos, the insect timer and the slot that carries it.
void WriteStageState(const HomeSceneCtrl& ctrl, Engine::Json& out);
