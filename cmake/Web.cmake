# The web build (emcmake): the libraries the desktop finds as Debian packages are built for the
# web by scripts/web/build_deps.sh into TESSAROID_WEB_DEPS; here they get the targets the desktop
# build's packages define, so every folder links them by the same names.
set(TESSAROID_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH "The web build's libraries (scripts/web/build_deps.sh)")
if(NOT EXISTS "${TESSAROID_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${TESSAROID_WEB_DEPS}: build them with scripts/web/build_deps.sh (scripts/web.sh does)")
endif()

# The toolchain's link runs JavaScript tools that load Debian's node modules (acorn) from here.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Exceptions carry the game's load and parse errors, so they stay on (the toolchain turns them off by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The toolchain has only <experimental/coroutine> (platform/compat/Coroutine.h takes it); its
# compiler warns at every co_await that a later one will drop it.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(tessaroid_web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TESSAROID_WEB_DEPS}/include")
  if(ARG_LIBS)
    list(TRANSFORM ARG_LIBS PREPEND "${TESSAROID_WEB_DEPS}/lib/lib")
    list(TRANSFORM ARG_LIBS APPEND ".a")
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
endfunction()

tessaroid_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
tessaroid_web_target(nlohmann_json::nlohmann_json)
tessaroid_web_target(CLI11::CLI11)
tessaroid_web_target(glm::glm)
tessaroid_web_target(SQLite::SQLite3 LIBS sqlite3)
tessaroid_web_target(Threads::Threads)
tessaroid_web_target(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath)
set_property(TARGET PkgConfig::BULLET APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TESSAROID_WEB_DEPS}/include/bullet")
tessaroid_web_target(PkgConfig::SDL2 LIBS SDL2)
# SDL's browser audio calls these two of the toolchain's script helpers, which are linked only when named.
# They are named in a file, as their leading '$' would not pass through the build tool's command line.
file(WRITE "${CMAKE_BINARY_DIR}/sdl2_script_helpers.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_LINK_OPTIONS
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl2_script_helpers.json")
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TESSAROID_WEB_DEPS}/include/SDL2")
tessaroid_web_target(PkgConfig::SDL2MIXER LIBS SDL2_mixer SDL2)
set_property(TARGET PkgConfig::SDL2MIXER APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TESSAROID_WEB_DEPS}/include/SDL2")
tessaroid_web_target(PkgConfig::STB LIBS stb)
tessaroid_web_target(PkgConfig::EPOXY)
