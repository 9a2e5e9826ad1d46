# The browser build's libraries. Debian's emscripten has no ports offline, so the header libraries come from
# the host's Debian packages (nlohmann-json3-dev, libstb-dev, libfmt-dev, libfast-float-dev), seen through a
# folder that holds only them: the host's /usr/include as a whole would bring glibc's headers into emscripten's
# libc. Debian's libstb is a host library, so here stb's implementations are compiled once, in cmake/WebStb.cpp;
# {fmt} is used header-only. Whatever links nlohmann_json (the engine, so every library) sees the folder.
set(YOLK_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${YOLK_HOST_HEADERS}")
foreach(folder nlohmann stb fmt fast_float)
    if(NOT EXISTS "/usr/include/${folder}")
        message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh (it installs the headers)")
    endif()
    file(CREATE_LINK "/usr/include/${folder}" "${YOLK_HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()

add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${YOLK_HOST_HEADERS}")

add_library(yolk_stb STATIC "${CMAKE_SOURCE_DIR}/cmake/WebStb.cpp")
target_include_directories(yolk_stb SYSTEM PUBLIC "${YOLK_HOST_HEADERS}/stb")

# The font is copied into the page's bundle at this path.
set(YOLK_FONT_PATH "/fonts/DejaVuSans.ttf" CACHE FILEPATH "Default UI font in the browser bundle")
set(YOLK_HOST_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The font file bundled")

# Emscripten 3.1.6's libc++ has no floating-point to_chars or from_chars: engine/core/FloatChars.h then takes
# {fmt} and fast_float (engine/core/CharsCompat.h). It also lacks std::bit_cast, the three-way comparison of
# ranges and the range algorithms, which the code therefore does without. Coroutines resume each other
# through tail calls (symmetric transfer), which WebAssembly has as a feature to switch on.
add_compile_definitions(YOLK_CHARS_COMPAT)
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
