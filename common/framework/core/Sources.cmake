# The framework core: managed instances, the two-ended association kit, their
# collection and the provider requests it answers, operational status, the
# process-wide utilities and the data store.
list(APPEND QDT_COMMON_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/core/AreaProvider.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/AssociationShape.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/CmpiManagedElement.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/CmpiManagedInstance.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/CmpiManagedInstanceCollection.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/CollectionAnsweredProvider.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/DataStoreTdb.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/ManagedInstanceList.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/OperationalStatus.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/QDTUtil.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/TwoEndedAssociation.cpp)
