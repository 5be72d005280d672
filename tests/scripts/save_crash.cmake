# The helper the save crash test kills at random moments while it saves.
add_executable(save_crash_helper ${CMAKE_CURRENT_SOURCE_DIR}/save/SaveCrashHelper.cxx)
target_link_libraries(save_crash_helper PRIVATE popurino_services)
add_dependencies(popurino_tests save_crash_helper)
