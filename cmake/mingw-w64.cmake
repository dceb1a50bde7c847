# Cross-build for Windows with Debian's MinGW-w64. The compiler prefix and the
# thread model are settings: PINEFORT_MINGW_TARGET (i686-w64-mingw32 for
# 32-bit Windows) and PINEFORT_MINGW_THREADS (posix, which GoogleTest needs
# for std::mutex, or win32).
set(PINEFORT_MINGW_TARGET "i686-w64-mingw32" CACHE STRING "MinGW-w64 target triplet")
set(PINEFORT_MINGW_THREADS "posix" CACHE STRING "MinGW-w64 thread model: posix or win32")

set(CMAKE_SYSTEM_NAME Windows)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${PINEFORT_MINGW_TARGET}")

set(CMAKE_C_COMPILER   ${PINEFORT_MINGW_TARGET}-gcc-${PINEFORT_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${PINEFORT_MINGW_TARGET}-g++-${PINEFORT_MINGW_THREADS})
set(CMAKE_RC_COMPILER  ${PINEFORT_MINGW_TARGET}-windres)
set(CMAKE_OBJDUMP      ${PINEFORT_MINGW_TARGET}-objdump)
set(CMAKE_FIND_ROOT_PATH /usr/${PINEFORT_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Everything static: the programs must import nothing but Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
