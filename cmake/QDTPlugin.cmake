# qdt_plugin(<name> SOURCES ... [LIBS ...] REGISTRATION <file.reg> [OUTPUT_DIRECTORY <dir>])
#
# A provider plug-in: lib<name>.so, which the CIMOM loads with dlopen. It is
# built with hidden symbols, so only the entry points declared CMPI_EXTERN_C
# (_Generic_Create_InstanceMI and its siblings) are exported. Its registration
# file (see platform/cimom/host/Registration.h) is copied beside it at build
# time, so the output directory - the common lib directory unless
# OUTPUT_DIRECTORY names another (test plug-ins keep their own) - holds every
# plug-in with its registration, ready for qdt-cimom --plugins <dir>.
function(qdt_plugin name)
  cmake_parse_arguments(ARG "" "REGISTRATION;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_REGISTRATION MATCHES "\\.reg$")
    message(FATAL_ERROR "qdt_plugin(${name}): REGISTRATION must name a .reg file")
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
    # The system's plug-ins, which tests/system-plugins loads all together.
    set_property(GLOBAL APPEND PROPERTY QDT_SYSTEM_PLUGINS ${name})
  endif()

  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})

  get_filename_component(source ${ARG_REGISTRATION} ABSOLUTE)
  get_filename_component(file ${ARG_REGISTRATION} NAME)
  add_custom_command(OUTPUT ${ARG_OUTPUT_DIRECTORY}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ARG_OUTPUT_DIRECTORY}/${file}
    DEPENDS ${source}
    COMMENT "Registration ${file} of ${name}")
  add_custom_target(${name}_registration DEPENDS ${ARG_OUTPUT_DIRECTORY}/${file})
  add_dependencies(${name} ${name}_registration)
endfunction()
