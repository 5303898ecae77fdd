# The two log association bases of the record-log plug-ins (log to entry, log
# to computer system), a source set each record-log plug-in compiles into
# itself:
#   include(${CMAKE_SOURCE_DIR}/providers/IPMIRecordLogs/LogAssociations/LogAssociations.cmake)
#   add_library(<area> OBJECT ... ${QDT_LOG_ASSOCIATION_SOURCES})
#   target_include_directories(<area> PUBLIC ${QDT_LOG_ASSOCIATION_DIR})
# They need QDTCommon, QDTCmpiCpp and QDTLogger.
set(QDT_LOG_ASSOCIATION_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QDT_LOG_ASSOCIATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CIM_LogManagesRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CIM_UseOfLog.cpp)
