# The committed pictures and sounds load the way the game loads them.
add_test(NAME assets.sprites_render COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/assets/check_sprites.py)
add_test(NAME assets.sounds_are_sound COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/assets/check_audio.py)
