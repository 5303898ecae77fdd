if(TARGET QDTEthernetMRATesting)
  qdt_benchmark(EthernetDiscoveryBench SOURCES EthernetDiscoveryBench.cpp LIBS QDTEthernetMRA QDTEthernetMRATesting)
endif()
