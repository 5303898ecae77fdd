if(TARGET QDTEthernetPortCore AND TARGET QDTEthernetMRATesting)
  qdt_benchmark(EthernetPortBench SOURCES EthernetPortBench.cpp
    LIBS QDTEthernetPortCore QDTEthernetMRATesting QDTCimomHost QDTCimom)
endif()
