if(TARGET QDTCPUCore AND TARGET kabmc_sim)
  qdt_benchmark(CPUTreeBench SOURCES CPUTreeBench.cpp
    LIBS QDTCPUCore QDTCPUMRATesting QDTCimom QDTSmBiosTesting kabmc_sim)
  if(TARGET CPUTreeBench)
    target_include_directories(CPUTreeBench PRIVATE ${PROJECT_SOURCE_DIR}/providers/CPU/testing)
  endif()
endif()
