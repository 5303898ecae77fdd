if(TARGET QDTRXLRecordLogCore AND TARGET kabmc_sim)
  qdt_benchmark(RXLRecordLogBench SOURCES RXLRecordLogBench.cpp LIBS QDTRXLRecordLogCore QDTCimom kabmc_sim)
endif()
