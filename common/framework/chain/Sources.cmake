# The provider chain: the layers every plug-in wraps its area provider in.
list(APPEND QDT_COMMON_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/chain/ProviderCasts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chain/LoggedResults.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chain/ForwardingProvider.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chain/LoggedProvider.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chain/PerfmonDecorator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chain/AutostartDecorator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chain/WorkerRegistration.cpp)
