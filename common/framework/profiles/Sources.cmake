# The registered-profile and data-collection tables the profile-registration
# provider serves in "root/interop".
list(APPEND QDT_COMMON_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/profiles/PRPDBRec.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/profiles/PRPDCRec.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/profiles/ProfileDB.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/profiles/RegisteredProfileTable.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/profiles/DataCollectionTable.cpp)
