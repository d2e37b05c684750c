# Installs the build into a fresh prefix and plays the installed game from a folder outside the source
# tree, with no XDG data folders to fall back on: it must say it read the data installed beside it. The
# desktop entry and the icons must be where a desktop looks for them, and the entry must be valid.
#   cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD PREFIX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallTest.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX}/home ${PREFIX}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}\n${err}")
endif()

set(expected
  bin/holdout
  share/holdout/data/localization/English.json
  share/holdout/data/battle
  share/applications/holdout.desktop
  share/icons/hicolor/48x48/apps/holdout.png
  share/icons/hicolor/128x128/apps/holdout.png
  share/icons/hicolor/256x256/apps/holdout.png)
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "the install lacks ${path}")
  endif()
endforeach()

# Each icon is a PNG of the size its folder names (the IHDR's width and height, big-endian).
foreach(size 48 128 256)
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/holdout.png head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 width)
  string(SUBSTRING "${head}" 40 8 height)
  math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" want "${want}")
  string(LENGTH "${want}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(want "${zeros}${want}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width STREQUAL want OR NOT height STREQUAL want)
    message(FATAL_ERROR "the ${size}x${size} icon is not a ${size}x${size} PNG: ${head}")
  endif()
endforeach()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/holdout.desktop
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate rejects the entry:\n${out}${err}")
  endif()
else()
  message(WARNING "desktop-file-validate is missing (scripts/install-deps.sh installs it): entry not validated")
endif()
file(STRINGS ${PREFIX}/share/applications/holdout.desktop entry)
foreach(line "Exec=holdout" "Icon=holdout")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# No XDG data folder holds the game, and the cwd is not the source tree.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${PREFIX}/home XDG_DATA_HOME=${PREFIX}/home/share
          XDG_DATA_DIRS=${PREFIX}/nowhere SDL_VIDEODRIVER=
          ${PREFIX}/bin/holdout --headless --frames 60 --seed 1 --profile ${PREFIX}/home/profile.db
  WORKING_DIRECTORY ${PREFIX}/elsewhere
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${status}):\n${out}\n${err}")
endif()
file(REAL_PATH ${PREFIX}/share/holdout/data installed)
string(FIND "${err}" "Game data: ${installed}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read ${installed}:\n${err}")
endif()
message(STATUS "installed into ${PREFIX}, data read from ${installed}")
