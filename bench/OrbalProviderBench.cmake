if(TARGET QDTOrbalCore AND TARGET qkbmic_sim AND TARGET kabmc_sim AND TARGET QDTSmBiosTesting AND TARGET QDTLoggerTesting)
  qdt_benchmark(OrbalProviderBench SOURCES OrbalProviderBench.cpp
    LIBS QDTOrbalCore QDTCimom qkbmic_sim kabmc_sim QDTSmBiosTesting QDTLoggerTesting)
  if(TARGET OrbalProviderBench)
    target_include_directories(OrbalProviderBench PRIVATE
      ${PROJECT_SOURCE_DIR}/providers/Orbal/testing
      ${PROJECT_SOURCE_DIR}/common/ManagedResourceAdapters/OrbalMRA/testing)
  endif()
endif()
