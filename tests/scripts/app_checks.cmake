# Whole-binary checks of the game: a headless screenshot of the title, the
# automation protocol from the title into the home scene, and a real window under Xvfb.
add_executable(popurino_pngcheck ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pngcheck.cpp)
target_link_libraries(popurino_pngcheck PRIVATE popurino_platform)

foreach(mode headless automation window)
  add_test(NAME AppBinary.${mode}_screenshot
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/app_checks.sh ${mode}
      ${CMAKE_BINARY_DIR}/popurino $<TARGET_FILE:popurino_pngcheck> ${CMAKE_CURRENT_BINARY_DIR}/app_checks)
  set_tests_properties(AppBinary.${mode}_screenshot PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;POPURINO_ASSETS=${POPURINO_ASSET_DIR}"
    SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
# The X, GL and D-Bus libraries behind a real window keep allocations to the end
# of the process; leak reports from them are not ours (the headless checks keep
# leak detection on).
set_tests_properties(AppBinary.window_screenshot PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;POPURINO_ASSETS=${POPURINO_ASSET_DIR};ASAN_OPTIONS=detect_leaks=0")
