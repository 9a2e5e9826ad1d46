# yolkworks_web: the game for the page in web/. It writes yolkworks.js, yolkworks.wasm and yolkworks.data
# (the assets folder at /assets and the font at YOLK_FONT_PATH); scripts/web.sh puts them beside index.html.
add_executable(yolkworks_web WebMain.cpp)
target_link_libraries(yolkworks_web PRIVATE driver engine_platform)
set_target_properties(yolkworks_web PROPERTIES OUTPUT_NAME yolkworks SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/out")
yolk_warnings(yolkworks_web)
set(web_exports _main _free _yolk_state _yolk_run _yolk_focus _yolk_frames _yolk_locate _yolk_replay _yolk_report_problem
    _yolk_storage_loaded _yolk_storage_copied _yolk_audio_started _yolk_audio_mix _yolk_audio_failed _yolk_text_arrived)
list(JOIN web_exports "," web_exports_list)
target_link_options(yolkworks_web PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    "-sEXPORTED_FUNCTIONS=[${web_exports_list}]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,stringToNewUTF8]"
    -lidbfs.js
    "--preload-file=${YOLK_ASSETS_DIR}@/assets"
    "--preload-file=${YOLK_HOST_FONT}@${YOLK_FONT_PATH}")
# The preloaded files are packed at link time: a changed asset must link again.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${YOLK_ASSETS_DIR}/*")
set_property(TARGET yolkworks_web APPEND PROPERTY LINK_DEPENDS "${YOLK_HOST_FONT}" ${web_assets})
