# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, whose
# standard library has std::thread), linked statically so that no DLL has to travel along.
# Built programs run under Wine: CTest starts them through wine64 with a prefix of the build's
# own, which the top-level CMakeLists.txt creates once.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVRO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVRO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVRO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVRO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(TAVRO_WINE64 wine64 PATHS /usr/lib/wine)
find_program(TAVRO_WINESERVER wineserver PATHS /usr/lib/wine)
if(TAVRO_WINE64 AND TAVRO_WINESERVER)
  set(TAVRO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${TAVRO_WINE_PREFIX} WINEDEBUG=-all
      sh ${CMAKE_CURRENT_LIST_DIR}/run_under_wine.sh ${TAVRO_WINESERVER} ${TAVRO_WINE64})
endif()
