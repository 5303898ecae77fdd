qdt_test(QDTCommandTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/command/CommandTest.cpp LIBS QDTCommon)
