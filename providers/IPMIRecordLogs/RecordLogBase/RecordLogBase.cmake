# The record-log provider base (BaseRecordLogProvider), a source set a
# record-log plug-in compiles into itself, the same way as the log
# association bases (../LogAssociations/LogAssociations.cmake):
# QDT_RECORD_LOG_BASE_SOURCES and QDT_RECORD_LOG_BASE_DIR. It needs
# QDTCommon, QDTCmpiCpp, QDTLogger and QDTComputerSystemMRA.
set(QDT_RECORD_LOG_BASE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QDT_RECORD_LOG_BASE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BaseRecordLogProvider.cpp)
