if(TARGET QDTHostFilesystemCore)
  qdt_benchmark(HostFilesystemBench SOURCES HostFilesystemBench.cpp LIBS QDTHostFilesystemCore QDTCimom)
endif()
