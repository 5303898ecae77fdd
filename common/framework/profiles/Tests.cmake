qdt_test(QDTCommonProfilesTest
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/profiles/ProfilesTest.cpp
  LIBS QDTCommon QDTCimom)
