if(TARGET QDTFcHbaMRATesting AND TARGET QDTFCHBACore)
  qdt_benchmark(FCHBAWorkerBench SOURCES FCHBAWorkerBench.cpp LIBS QDTFCHBACore QDTCimom QDTFcHbaMRATesting)
endif()
