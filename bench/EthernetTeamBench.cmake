if(TARGET QDTEthernetMRATesting)
  qdt_benchmark(EthernetTeamBench SOURCES EthernetTeamBench.cpp LIBS QDTEthernetMRA QDTEthernetMRATesting)
endif()
