# The web build (Emscripten): the libraries come from build/web-libs/prefix,
# built once from Debian's source packages by scripts/build-web. They are named
# by file path: emcc reads "-lSDL2_image" and the like as requests for its own
# downloads.
set(POPURINO_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH "The web build's libraries")
set(_p "${POPURINO_WEB_PREFIX}")
if(NOT EXISTS "${_p}/.complete")
  message(FATAL_ERROR "No web libraries in ${_p}: run scripts/build-web (it builds them once)")
endif()

function(popurino_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${_p}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${_p}/include;${_p}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
popurino_web_library(SDL2::SDL2 libSDL2.a)
popurino_web_library(popurino_freetype libfreetype.a)
popurino_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
popurino_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a popurino_freetype SDL2::SDL2)
popurino_web_library(OpenSSL::Crypto libcrypto.a)
popurino_web_library(popurino_ogg libogg.a)
popurino_web_library(popurino_vorbis libvorbis.a popurino_ogg)
popurino_web_library(PkgConfig::VORBISFILE libvorbisfile.a popurino_vorbis)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_p}/include")
# Two C++20 pieces the web build's C++ library lacks (see the header).
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/LibcxxCompat.h")
# One thread in a page (see TaskPool).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The page: index.html and the game's script, WebAssembly and packed assets.
function(popurino_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\", \"$ENV\"]\n")
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
    # SDL2's audio calls these two runtime helpers; ENV carries the data folder.
    # (From a file: a "$" does not survive CMake's link script.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
    --pre-js ${web}/pre.js
    --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${assets})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${CMAKE_BINARY_DIR}/index.html)
endfunction()
