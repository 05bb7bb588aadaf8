# Windows test programs run through wine64 in a private prefix inside the
# build tree, never the user's own. Creating a prefix takes seconds, so a
# CTest setup fixture makes it once and starts a persistent wineserver, and
# every program then starts quickly; a cleanup fixture ends the server.
# Nothing may wait for a display or a dialog: DISPLAY is removed, the prefix
# uses the null graphics driver, and Mono and Gecko are never offered.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "wine64 not found: install the Debian package wine64, or configure with -DBUILD_TESTING=OFF")
endif()
find_program(FQ_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(FQ_WINESERVER NAMES wineserver64 wineserver)
if(NOT FQ_WINESERVER)
  message(FATAL_ERROR "wineserver not found: install the Debian package wine64")
endif()

# Test programs start through RunUnderWine.cmake, which keeps wine's helper
# processes off CTest's output pipe.
set(FQ_WINE64 ${CMAKE_CROSSCOMPILING_EMULATOR})
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -DFQ_WINE64=${FQ_WINE64} -P ${CMAKE_CURRENT_LIST_DIR}/RunUnderWine.cmake --)

set(FQ_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)

# fq_wine_environment(out prefix): what a program needs to run in the prefix
# with its server. Qt's offscreen platform draws text with fonts from a
# folder of its own: the machine's (Debian's fonts-dejavu-core), as Wine sees
# it. Wine hands a variable QT_* to Windows programs only under the name
# WINEQT_*.
function(fq_wine_environment out prefix)
  set(${out}
    WINEPREFIX=${prefix}
    WINESERVER=${FQ_WINESERVER}
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=
    WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu
    PARENT_SCOPE)
endfunction()
set(FQ_WINE_ENVIRONMENT_MODIFICATION DISPLAY=unset: WAYLAND_DISPLAY=unset:)

# fq_add_wine_prefix(fixture prefix [FRESH]): the CTest fixture that starts
# the prefix's server (making the prefix the first time, or anew each time
# with FRESH) before the tests that require it and ends it after them.
function(fq_add_wine_prefix fixture prefix)
  cmake_parse_arguments(ARG "FRESH" "" "" ${ARGN})
  set(command ${CMAKE_COMMAND} -DFQ_WINE64=${FQ_WINE64} -DFQ_WINESERVER=${FQ_WINESERVER}
      -DFQ_WINEPREFIX=${prefix} -DFQ_WINE_FRESH=${ARG_FRESH})
  add_test(NAME ${fixture}_start COMMAND ${command} -DFQ_WINE_ACTION=start -P ${FQ_WINE_PREFIX_SCRIPT})
  add_test(NAME ${fixture}_stop COMMAND ${command} -DFQ_WINE_ACTION=stop -P ${FQ_WINE_PREFIX_SCRIPT})
  set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 300)
  set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 60)
endfunction()
set(FQ_WINE_PREFIX_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WinePrefix.cmake)
fq_add_wine_prefix(wine_prefix ${FQ_WINEPREFIX})

# Runs the test (whose program CMake already starts through the emulator
# above) in the tests' prefix, with the server the fixture started. A test
# program sets the prefix's user up for itself while it runs (its
# application-data folder, its regional formats): one at a time.
function(fq_run_under_wine test)
  fq_wine_environment(environment ${FQ_WINEPREFIX})
  set_tests_properties(${test} PROPERTIES
    RESOURCE_LOCK wine_prefix_user
    FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "${FQ_WINE_ENVIRONMENT_MODIFICATION}")
endfunction()
