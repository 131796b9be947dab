# One static library per subsystem folder, linked to the subsystems it may use, so the
# dependency levels of src/README.md are enforced by the linker and each subsystem builds alone.
#   tgx_subsystem(<target> <folder> DEPS <targets...>)
function(tgx_subsystem target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.qrc")
  if(NOT sources)
    # A subsystem without code yet is an interface library, so dependants link already.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()
