// What both chain-benchmark plug-ins serve: ChainBenchDevices instances of
// one class, each with two keys and four properties, on the local host.
#ifndef QDT_BENCH_CHAIN_BENCHDEVICE_H
#define QDT_BENCH_CHAIN_BENCHDEVICE_H

namespace ChainBench {

constexpr int Devices = 10000;
constexpr const char* NameSpace = "root/qkz";
constexpr const char* BareClass = "QDT_BenchBareDevice";
constexpr const char* KitClass = "QDT_BenchKitDevice";

}  // namespace ChainBench

#endif
