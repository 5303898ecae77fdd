# The alert side of the framework: the event table every alert is defined by.
list(APPEND QDT_COMMON_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/IndDBRec.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/IndicationDB.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/EventRows.cpp)
