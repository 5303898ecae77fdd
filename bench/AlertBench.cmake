if(TARGET kabmc_sim AND TARGET QDTSmBiosTesting)
  qdt_benchmark(AlertBench SOURCES AlertBench.cpp LIBS QDTCommon QDTCimom kabmc_sim QDTSmBiosTesting)
endif()
