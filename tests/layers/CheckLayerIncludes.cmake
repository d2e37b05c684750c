# Fails when a lower layer includes from a higher one or a rendering, windowing or UI library:
# platform/ sees only itself and its own libraries, game/ sees platform/ as well, and neither sees
# app/, SDL, OpenGL, EGL or Dear ImGui. Reads every #include, #include_next and __has_include line.
#
#   cmake -DROOT=<folder holding platform/ and game/> -P CheckLayerIncludes.cmake
#   cmake -DROOT=<fixture> -DEXPECT_MARKED=ON -P CheckLayerIncludes.cmake
#
# With EXPECT_MARKED the lines it flags must be exactly those ending in "// forbidden": how the check
# itself is tested.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "ROOT must name the folder that holds platform/ and game/")
endif()

# Below app/ no file reaches for these, whichever way the include is spelled.
set(drawing_libraries "^(SDL2?/|SDL[._A-Za-z0-9]*\\.h$|GL/|GLES[0-9]*/|EGL/|KHR/|glad/|GLFW/|imgui|backends/imgui)")
set(forbidden_platform "^(game|app|tests|bench)/|(^|/)\\.\\./")
set(forbidden_game "^(app|tests|bench)/|(^|/)\\.\\./")

set(flagged "")
set(marked "")
foreach(layer platform game)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.hpp" "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.cc"
       "${ROOT}/${layer}/*.inl")
  list(SORT sources)
  foreach(source ${sources})
    file(RELATIVE_PATH shown "${ROOT}" "${source}")
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "// forbidden[ \t]*$")
        list(APPEND marked "${shown}:${number}")
      endif()
      set(header "")
      if(line MATCHES "^[ \t]*#[ \t]*(include|include_next|import)[ \t]*[<\"]([^>\"]+)[>\"]")
        set(header "${CMAKE_MATCH_2}")
      elseif(line MATCHES "__has_include(_next)?[ \t]*\\([ \t]*[<\"]([^>\"]+)[>\"]")
        set(header "${CMAKE_MATCH_2}")
      endif()
      if(header STREQUAL "")
        continue()
      endif()
      if(header MATCHES "${forbidden_${layer}}" OR header MATCHES "${drawing_libraries}")
        list(APPEND flagged "${shown}:${number}")
        message("${shown}:${number}: ${layer}/ must not include ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(EXPECT_MARKED)
  set(missed ${marked})
  list(REMOVE_ITEM missed ${flagged})
  set(wrongly ${flagged})
  list(REMOVE_ITEM wrongly ${marked})
  if(NOT marked)
    message(FATAL_ERROR "the fixture marks no forbidden include")
  endif()
  if(missed OR wrongly)
    message(FATAL_ERROR "missed: ${missed}; flagged but allowed: ${wrongly}")
  endif()
  message("every marked include was caught, nothing else")
elseif(flagged)
  message(FATAL_ERROR "includes across the layers (app -> game -> platform)")
endif()
