# cmake -DENGINE_DIR=... -DSOURCE_DIR=... -DCOMPILER=... -P SceneGraphGuard.cmake
cmake_minimum_required(VERSION 3.25)
set(unguarded)
foreach(module core render ui app)
  file(GLOB headers ${ENGINE_DIR}/${module}/*.h)
  foreach(header ${headers})
    if(header MATCHES "/SceneGraphGuard\\.h$")
      continue()
    endif()
    file(STRINGS ${header} guard REGEX "^#include \"engine/core/SceneGraphGuard\\.h\"$")
    if(NOT guard)
      list(APPEND unguarded ${header})
    endif()
  endforeach()
endforeach()
if(unguarded)
  list(JOIN unguarded "\n  " listed)
  message(FATAL_ERROR "headers without the scene-graph guard:\n  ${listed}")
endif()

# The director is the first thing a model would reach for to learn the frame.
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -DENGINE_NO_SCENE_GRAPH -I${SOURCE_DIR}
                        -x c++ ${ENGINE_DIR}/core/Director.h
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(status EQUAL 0 OR NOT errors MATCHES "built without the scene graph")
  message(FATAL_ERROR "the guard let a build without the scene graph include the director:\n${errors}")
endif()
