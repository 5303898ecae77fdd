qdt_test(QDTCommonChainTest
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chain/ChainTest.cpp
  LIBS QDTCommon QDTCimom)
