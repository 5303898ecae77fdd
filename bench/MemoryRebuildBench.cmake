if(TARGET QDTMemoryCore AND TARGET QDTResMemTesting AND TARGET kabmc_sim)
  qdt_benchmark(MemoryRebuildBench SOURCES MemoryRebuildBench.cpp
    LIBS QDTMemoryCore QDTResMemTesting QDTCimom kabmc_sim)
endif()
