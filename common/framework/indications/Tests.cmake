qdt_test(QDTCommonIndicationsTest
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/indications/IndicationDBTest.cpp
  LIBS QDTCommon QDTLoggerTesting)
