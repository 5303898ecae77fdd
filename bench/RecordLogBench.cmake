if(TARGET QDTIPMIRecordLogsCore AND TARGET kabmc_sim)
  qdt_benchmark(RecordLogBench SOURCES RecordLogBench.cpp LIBS QDTIPMIRecordLogsCore QDTCimom kabmc_sim)
endif()
