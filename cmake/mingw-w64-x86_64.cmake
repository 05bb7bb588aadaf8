# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain, POSIX
# threads flavour (the win32 flavour has no std::mutex). Qt for Windows is
# built with the same compilers and as DLLs, so the programs use the MinGW
# runtime DLLs too, which travel with them; only the shell library, which
# the file manager loads into its own process, links its runtime statically.
# Test programs run through wine64.
#
# With Qt, Qt's toolchain file loads this one:
#   -DCMAKE_TOOLCHAIN_FILE=<Qt>/lib/cmake/Qt6/qt.toolchain.cmake
#   -DQT_CHAINLOAD_TOOLCHAIN_FILE=<this file>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FQ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FQ_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${FQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's wine64 keeps its loader out of PATH.
find_program(FQ_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(FQ_WINE64 wine64)
if(FQ_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FQ_WINE64})
endif()
