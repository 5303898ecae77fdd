# cmake -DNM=<nm> -DPLUGIN=<library> -P CheckExports.cmake
# Fails unless the library's dynamic symbol table defines exactly the four
# CMPI entry points. nm runs with an argument list, never through a shell.
execute_process(COMMAND ${NM} -D --defined-only ${PLUGIN}
  OUTPUT_VARIABLE table RESULT_VARIABLE rc ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed (${rc}): ${errors}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${table}")
set(symbols)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] +" "" symbol "${line}")
  list(APPEND symbols "${symbol}")
endforeach()
list(SORT symbols)
set(expected _Generic_Create_AssociationMI _Generic_Create_IndicationMI _Generic_Create_InstanceMI
  _Generic_Create_MethodMI)
if(NOT symbols STREQUAL expected)
  message(FATAL_ERROR "exported: ${symbols}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${symbols}")
