// The adapter on the machine the tests run on: its own SMBIOS tables (none
// here), its management controller (none) and its processor's cpuid.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "CPUMRA.h"
#include "CpuId.h"

namespace {

// The first processor's fields of "/proc/cpuinfo" ("vendor_id", "cpu family", ...).
std::map<std::string, std::string> firstProcessorInfo()
{
    // Reads lines up to the first blank one, which ends the first processor's block; a missing
    // file gives an empty map.
    std::map<std::string, std::string> fields;
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line) && !line.empty()) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // Trims the spaces and tabs before the colon, so vendor_id followed by a tab, a colon and
        // GenuineIntel gives the name vendor_id and the value GenuineIntel.
        name.erase(name.find_last_not_of(" \t") + 1);
        // The value starts two characters past the colon; a line that ends at its colon gets an
        // empty value.
        fields[name] = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
    }
    return fields;
}

TEST(CPUMRAOnThisMachine, WalksWhatTheFirmwareShows)
{
    Logger logger;
    std::unique_ptr<CPUMRA> cpus(cpuMRAFactory(logger));
    CPUMRADataObject data(logger);
    int processors = 0;
    for (int r = cpus->getFirstData(false, data); r == 0; r = cpus->getNextData(false, data))
        ++processors;
    // On a machine with SMBIOS tables the count depends on its firmware, so only a machine without
    // tables is checked.
    if (std::ifstream("/sys/firmware/dmi/tables/DMI").good())
        GTEST_SKIP() << "this machine has SMBIOS tables: " << processors << " processors";
    EXPECT_EQ(processors, 0);
    // With no processors, a fresh getFirstData still returns 2, the end of the walk.
    EXPECT_EQ(cpus->getFirstData(false, data), 2);
}

TEST(CPUMRAOnThisMachine, CpuIdGivesTheVendorTheKernelShows)
{
    const auto info = firstProcessorInfo();
    const auto vendor = info.find("vendor_id");
    if (vendor == info.end())
        GTEST_SKIP() << "/proc/cpuinfo names no vendor";
    const QDT::ProcessorSignature signature = QDT::readProcessorSignature();
    EXPECT_EQ(signature.vendor, vendor->second);
    // Only a GenuineIntel signature is decoded; any other vendor gets zeros.
    if (signature.vendor == "GenuineIntel") {
        EXPECT_EQ(std::to_string(signature.family), info.at("cpu family"));
        EXPECT_EQ(std::to_string(signature.model), info.at("model"));
        EXPECT_EQ(std::to_string(signature.stepping), info.at("stepping"));
    } else {
        EXPECT_EQ(signature.family, 0u);
        EXPECT_EQ(signature.model, 0u);
        EXPECT_EQ(signature.stepping, 0u);
    }
}

}  // namespace
