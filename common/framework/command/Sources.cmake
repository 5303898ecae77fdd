# Running system commands: the command runner seam and output filters.
list(APPEND QDT_COMMON_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/command/CommandRunner.cpp)
