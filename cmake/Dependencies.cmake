# Every dependency comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
find_package(OpenGL COMPONENTS OpenGL EGL)

# Debian's libstb is a compiled library: link it, never define the *_IMPLEMENTATION macros.
find_library(STB_LIBRARY NAMES stb REQUIRED)
find_path(STB_INCLUDE_DIR NAMES stb/stb_image.h REQUIRED)
add_library(yolk_stb INTERFACE)
target_include_directories(yolk_stb INTERFACE "${STB_INCLUDE_DIR}/stb")
target_link_libraries(yolk_stb INTERFACE "${STB_LIBRARY}")

if(YOLK_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(YOLK_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

set(YOLK_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "Default UI font")
