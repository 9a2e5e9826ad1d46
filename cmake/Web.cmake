# The browser build's libraries. Debian's emscripten has no ports offline, so the two header libraries come from
# the host's Debian packages (nlohmann-json3-dev, libstb-dev), seen through a folder that holds only them: the
# host's /usr/include as a whole would bring glibc's headers into emscripten's libc. Debian's libstb is a host
# library, so here stb's implementations are compiled once, in cmake/WebStb.cpp.
set(YOLK_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${YOLK_HOST_HEADERS}")
foreach(folder nlohmann stb)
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

# The library gaps of emscripten 3.1.6's libc++, filled for every file; coroutines resume each other through
# tail calls (symmetric transfer), which WebAssembly has as a feature to switch on.
add_compile_options(-include "${CMAKE_SOURCE_DIR}/cmake/WebStdCompat.h" -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
