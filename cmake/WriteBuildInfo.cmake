# cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -DDEVELOPER=ON|OFF [-DCOMMIT=...] -P WriteBuildInfo.cmake
# A commit given by the packager wins; otherwise git is asked, but only when the sources are the top of
# their own checkout (an unpacked tarball inside some other repository must not report that one's commit).
set(commit "${COMMIT}")
if(NOT commit)
  set(commit "unknown")
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel --short=12 HEAD
      OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0)
      string(REPLACE "\n" ";" out "${out}")
      list(GET out 0 top)
      list(GET out 1 head)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${SOURCE_DIR}" src)
      if(top STREQUAL src)
        set(commit "${head}")
        execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
          OUTPUT_VARIABLE changes RESULT_VARIABLE rc ERROR_QUIET)
        if(rc EQUAL 0 AND NOT changes STREQUAL "")
          string(APPEND commit "-modified")
        endif()
      endif()
    endif()
  endif()
endif()
if(DEVELOPER)
  set(dev true)
else()
  set(dev false)
endif()
set(text "#pragma once
// Generated at build time by cmake/WriteBuildInfo.cmake.
#define PINFALL_VERSION \"${VERSION}\"
#define PINFALL_COMMIT \"${commit}\"
#define PINFALL_DEVELOPER_BUILD ${dev}
")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
