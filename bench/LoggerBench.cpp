// Cost of one log call with every sink off (the delivered default) and with the text sink on.
#include "Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

static void LogCallAllSinksOff(benchmark::State& state)
{
    Logger logger("LoggerBench.off");
    for (auto _ : state)
        logger.info("enumInstances(%s) returned %d objects", "root/qkz:QDT_OLStorageVolume", 42);
}
BENCHMARK(LogCallAllSinksOff);

static void LogCallTextSinkOn(benchmark::State& state)
{
    char path[] = "/tmp/qdt-logger-bench-XXXXXX";
    const int fd = mkstemp(path);
    close(fd);
    unlink(path);
    Logger logger;
    logger.setLogSource("LoggerBench.text");
    logger.setOutputToFile(path, "a", 0);
    for (auto _ : state)
        logger.info("enumInstances(%s) returned %d objects", "root/qkz:QDT_OLStorageVolume", 42);
    unlink((std::string(path) + ".log").c_str());
}
BENCHMARK(LogCallTextSinkOn);
