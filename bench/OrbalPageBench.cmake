if(TARGET qkbmic_sim AND TARGET QDTOrbalMRA)
  qdt_benchmark(OrbalPageBench SOURCES OrbalPageBench.cpp LIBS QDTOrbalMRA qkbmic_sim)
endif()
