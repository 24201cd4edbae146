# One static library per subsystem folder. Sources are picked up from the
# folder tree, so adding a file needs no edit here.
set(GAME_ALL_LIBS "" CACHE INTERNAL "")

function(game_library name)
  cmake_parse_arguments(GL "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC PkgConfig::SDL2 OpenGL::GL Threads::Threads ${GL_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE PkgConfig::SDL2 OpenGL::GL Threads::Threads ${GL_LINKS})
  endif()
  set(GAME_ALL_LIBS ${GAME_ALL_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# Every subsystem library may call every other; link them as one strongly
# connected group and expose it as game_all.
function(game_link_subsystems)
  foreach(lib ${GAME_ALL_LIBS})
    get_target_property(type ${lib} TYPE)
    set(others ${GAME_ALL_LIBS})
    list(REMOVE_ITEM others ${lib})
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${lib} INTERFACE ${others})
    else()
      target_link_libraries(${lib} PUBLIC ${others})
      set_target_properties(${lib} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
    endif()
  endforeach()
  add_library(game_all INTERFACE)
  target_link_libraries(game_all INTERFACE ${GAME_ALL_LIBS})
endfunction()
