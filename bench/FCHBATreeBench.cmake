if(TARGET QDTFcHbaMRATesting AND TARGET QDTFCHBACore)
  qdt_benchmark(FCHBATreeBench SOURCES FCHBATreeBench.cpp LIBS QDTFCHBACore QDTCimom QDTFcHbaMRATesting)
endif()
