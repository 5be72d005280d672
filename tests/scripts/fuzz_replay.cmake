# Each fuzz entry point built with a plain main() that feeds it every file of its
# committed corpus: runs in every build (under ASan in the asan preset).
add_executable(save_loader_replay
  ${CMAKE_SOURCE_DIR}/fuzz/SaveLoaderFuzzer.cpp ${CMAKE_SOURCE_DIR}/fuzz/CorpusReplay.cpp)
target_link_libraries(save_loader_replay PRIVATE popurino_services)
add_test(NAME SaveLoaderFuzzReplay
  COMMAND save_loader_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/save_loader)
set_tests_properties(SaveLoaderFuzzReplay PROPERTIES ENVIRONMENT "POPURINO_ASSETS=${POPURINO_ASSET_DIR}")

# Touches on the home scene and its stages, the board checked after every frame.
add_executable(board_touch_replay
  ${CMAKE_SOURCE_DIR}/fuzz/BoardTouchFuzzer.cpp ${CMAKE_SOURCE_DIR}/fuzz/CorpusReplay.cpp)
target_link_libraries(board_touch_replay PRIVATE popurino_game)
add_test(NAME BoardTouchFuzzReplay
  COMMAND board_touch_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/board_touch)
set_tests_properties(BoardTouchFuzzReplay PROPERTIES
  ENVIRONMENT "POPURINO_ASSETS=${POPURINO_ASSET_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
