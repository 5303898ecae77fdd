if(TARGET QDTOrbalCore AND TARGET kabmc_sim AND TARGET QDTSmBiosTesting AND TARGET QDTLoggerTesting)
  qdt_benchmark(OrbalDiskBench SOURCES OrbalDiskBench.cpp
    LIBS QDTOrbalCore QDTCimom kabmc_sim QDTSmBiosTesting QDTLoggerTesting)
  if(TARGET OrbalDiskBench)
    target_include_directories(OrbalDiskBench PRIVATE
      ${PROJECT_SOURCE_DIR}/providers/Orbal/testing
      ${PROJECT_SOURCE_DIR}/common/ManagedResourceAdapters/OrbalMRA/testing)
  endif()
endif()
