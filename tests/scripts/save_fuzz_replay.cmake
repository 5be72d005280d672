# The save loader's fuzz entry point built with a plain main() that feeds it every
# file of the corpus: runs in every build (under ASan in the asan preset).
add_executable(save_loader_replay
  ${CMAKE_SOURCE_DIR}/fuzz/SaveLoaderFuzzer.cpp ${CMAKE_SOURCE_DIR}/fuzz/SaveLoaderReplay.cpp)
target_link_libraries(save_loader_replay PRIVATE popurino_services)
add_test(NAME SaveLoaderFuzzReplay
  COMMAND save_loader_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/save_loader)
set_tests_properties(SaveLoaderFuzzReplay PROPERTIES ENVIRONMENT "POPURINO_ASSETS=${POPURINO_ASSET_DIR}")
