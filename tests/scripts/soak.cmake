# A short soak: ten stages of the real game played from outside, the save file,
# the drawn board, the stage figures and the memory checked after every stage
# (scripts/soak; the long run under ASan is documented in docs/reliability.md).
add_test(NAME soak.short
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/soak --binary $<TARGET_FILE:popurino> --stages 10)
set_tests_properties(soak.short PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;POPURINO_ASSETS=${POPURINO_ASSET_DIR}" TIMEOUT 600)
