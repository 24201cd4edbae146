# One static library per unit folder (or per list of sub-folders, DIRS).
# Sources are picked up from the folder tree, so adding a file needs no edit
# here.
function(game_library name)
  cmake_parse_arguments(GL "" "" "DIRS;LINKS" ${ARGN})
  if(NOT GL_DIRS)
    set(GL_DIRS .)
  endif()
  set(srcs "")
  foreach(dir ${GL_DIRS})
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC PkgConfig::SDL2 OpenGL::GL Threads::Threads ${GL_LINKS})
    # Every object of the unit, linked against the units below it only.
    add_executable(link_check_${name} ${PROJECT_SOURCE_DIR}/cmake/link_check.cpp)
    target_link_libraries(link_check_${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE PkgConfig::SDL2 OpenGL::GL Threads::Threads ${GL_LINKS})
  endif()
endfunction()
