if(TARGET kabmc_sim)
  qdt_benchmark(BmcBench SOURCES BmcBench.cpp LIBS kabmc kabmc_sim)
endif()
