# The Windows build, cross-compiled with Debian's mingw-w64 against a static Qt for Windows
# (scripts/build-windows.sh). The header-only libraries come from the build machine's Debian packages,
# GoogleTest from Debian's source package; the benchmarks and the fuzzers are left out.
set(TARVO_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(TARVO_FUZZ OFF CACHE BOOL "" FORCE)

# Only these folders of the build machine's /usr/include are seen, never the rest of it.
set(TARVO_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${TARVO_HOST_HEADERS}")
foreach(folder nlohmann CLI)
  if(NOT EXISTS "${TARVO_HOST_HEADERS}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${TARVO_HOST_HEADERS}/${folder}" SYMBOLIC)
  endif()
endforeach()
set(TARVO_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian's googletest)")

# find_package looks here before anywhere else (cmake/windows-cross/*-config.cmake).
file(GLOB redirects "${CMAKE_SOURCE_DIR}/cmake/windows-cross/*-config.cmake")
file(COPY ${redirects} DESTINATION "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}")

# The test binaries run under Wine from ./test.sh, not through ctest: nothing runs them at build time.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# localtime_r and gmtime_r, which mingw-w64 offers only when asked.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS=200112L)

# Gives a program the icon and a version resource (resources/windows/tarvo.rc.in).
function(tarvo_add_version_resource target description)
  set(TARVO_FILE_NAME "${target}")
  set(TARVO_FILE_DESCRIPTION "${description}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file("${TARVO_RESOURCES_DIR}/windows/tarvo.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()
