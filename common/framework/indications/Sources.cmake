# The alert side of the framework: the event table every alert is defined by,
# the alert indications, and the helpers that read the server's identity
# through the computer-system adapter (hence the two adapter libraries), the
# management console's event catalogue and the simulated alerts.
list(APPEND QDT_COMMON_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/IndDBRec.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/IndicationDB.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/EventRows.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/CIMIndication.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/CIMAlertIndication.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/QKAlertIndication.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/SystemAdapters.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/SystemIdentity.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/FLCIndicationDB.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/QDTSimulate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indications/FLCAlertIndication.cpp)
list(APPEND QDT_COMMON_LIBS QDTComputerSystemMRA QDTBladeMRA)
