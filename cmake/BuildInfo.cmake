# The build's identity (version, commit, developer build) in a generated header that app/BuildInfo.cpp
# includes. The commit is read at every build, and the header is rewritten only when it changes.
set(PINFALL_BUILDINFO_H "${CMAKE_BINARY_DIR}/generated/app/BuildIdentity.h")
add_custom_target(pinfall_buildinfo
  BYPRODUCTS "${PINFALL_BUILDINFO_H}"
  COMMAND ${CMAKE_COMMAND}
    "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" "-DOUT=${PINFALL_BUILDINFO_H}"
    "-DVERSION=${PROJECT_VERSION}" "-DDEVELOPER=${PINFALL_DEVELOPER}" "-DCOMMIT=${PINFALL_GIT_COMMIT}"
    -P "${CMAKE_SOURCE_DIR}/cmake/WriteBuildInfo.cmake"
  COMMENT "Reading the build's commit" VERBATIM)
target_include_directories(app_lib PRIVATE "${CMAKE_BINARY_DIR}/generated")
add_dependencies(app_lib pinfall_buildinfo)
