qdt_test(QDTCoreTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core/CoreTest.cpp LIBS QDTCommon QDTCimom QDTCimomHost)

if(QDT_BUILD_TESTS)
  # The plug-in that serves PostStatus when status posting goes through the
  # small CIMOM; built on the test plug-in kit, in a directory of its own.
  set(coreTestPlugins ${CMAKE_CURRENT_BINARY_DIR}/core-plugins)
  qdt_plugin(QDTCoreTestPlugin
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core/testing/PostStatusPlugin.cpp ${CMAKE_SOURCE_DIR}/tests/cimom/TestPluginKit.cpp
    LIBS QDTCmpiCpp
    REGISTRATION ${CMAKE_CURRENT_SOURCE_DIR}/core/testing/QDTCoreTestPlugin.reg
    OUTPUT_DIRECTORY ${coreTestPlugins})
  target_include_directories(QDTCoreTestPlugin PRIVATE ${CMAKE_SOURCE_DIR}/tests/cimom)
  target_compile_definitions(QDTCoreTest PRIVATE QDT_CORE_TEST_PLUGINS="${coreTestPlugins}")
  add_dependencies(QDTCoreTest QDTCoreTestPlugin)
endif()
