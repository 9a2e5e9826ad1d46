# Writes OUTPUT, a header defining YOLK_BUILD_ID as VERSION and the source tree's commit ("0.1-1a2b3c4d5e",
# "-dirty" with uncommitted changes), rewriting it only when that text changes, so a build with no new commit
# compiles nothing again. Run as: cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P BuildId.cmake
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
    set(commit "unknown")
endif()
set(text "#pragma once\n#define YOLK_BUILD_ID \"${VERSION}-${commit}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
