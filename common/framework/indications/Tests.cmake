qdt_test(QDTCommonIndicationsTest
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/indications/IndicationDBTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/indications/FLCIndicationDBTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/indications/QDTSimulateTest.cpp
  LIBS QDTCommon QDTLoggerTesting)
# Sequence numbers, in a process where nothing else builds indications.
qdt_test(QDTIndicationCounterTest
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/indications/IndicationCounterTest.cpp
  LIBS QDTCommon)

if(QDT_BUILD_TESTS)
  # Alerts over the small CIMOM, with the test plug-in that serves their
  # address lookup and sends them (simulated ones too), in a directory of its own.
  set(indicationTestPlugins ${CMAKE_CURRENT_BINARY_DIR}/indication-plugins)
  qdt_plugin(QDTIndicationsTestPlugin
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/indications/testing/IndicationsTestPlugin.cpp
            ${CMAKE_SOURCE_DIR}/tests/cimom/TestPluginKit.cpp
    LIBS QDTCommon QDTCmpiCpp
    REGISTRATION ${CMAKE_CURRENT_SOURCE_DIR}/indications/testing/QDTIndicationsTestPlugin.reg
    OUTPUT_DIRECTORY ${indicationTestPlugins})
  target_include_directories(QDTIndicationsTestPlugin PRIVATE ${CMAKE_SOURCE_DIR}/tests/cimom)

  qdt_test(QDTAlertIndicationTest
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/indications/AlertIndicationTest.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/indications/SimulatedAlertTest.cpp
    LIBS QDTCommon QDTCimom QDTCimomHost kabmc_sim QDTSmBiosTesting QDTLoggerTesting)
  target_compile_definitions(QDTAlertIndicationTest PRIVATE QDT_INDICATIONS_TEST_PLUGINS="${indicationTestPlugins}")
  add_dependencies(QDTAlertIndicationTest QDTIndicationsTestPlugin)
endif()

qdt_fuzzer(QDTSimulateFuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/indications/QDTSimulateFuzzer.cpp
  LIBS QDTCommon QDTPhysloc kabmc_sim)
