// The registration files of the build's plug-in directory, read as the CIMOM
// reads them, against what each plug-in serves: one row per plug-in names its
// library, its provider names, its worker registrations (which take
// "PerformWork") and the indication classes its providers are enabled for.
// A class missing from its file is never asked for, an indication class
// missing is never enabled (so its alerts never go out), and a chain of
// superclasses that stops early hides the class from requests for the
// classes above.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CimNames.h"
#include "NamedValues.h"
#include "Registration.h"

using namespace Cimom;
using ::testing::Contains;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

struct PlugIn {
    const char* registration;  // file name in the plug-in directory
    const char* library;
    Strings providers;
    Strings workers;      // served with instance and method
    Strings indications;  // the only lines with the indication kind
};

const PlugIn PlugIns[] = {
    {"QDTBaseServer.reg", "libQDTBaseServerProvider.so", {"QDTBaseServer"}, {"QDT_AutoStartBaseServer"},
     {"QDT_BaseServerIndication"}},
    {"QDTCPU.reg", "libQDTCPUProvider.so", {"QDTCPU"}, {"QDT_AutoStartCPU"}, {"QDT_CPUIndication"}},
    {"QDTCarrelonLite.reg", "libQDTCarrelonLiteProvider.so", {"QDTCarrelonLite"}, {"QDT_AutoStartCarrelon"}, {}},
    {"QDTEthernetPort.reg", "libQDTEthernetPortProvider.so", {"QDTEthernetPort"}, {"QDT_AutoStartEthernetPort"},
     {"QDT_EthernetIndication"}},
    {"QDTIPMIRecordLogs.reg", "libQDTIPMIRecordLogsProvider.so", {"QDTSELRecordLog", "QDTFPLRecordLog"},
     {"QDT_AutoStartSEL"}, {"QDT_SELRecordLogIndication"}},
    {"QDTMemory.reg", "libQDTMemoryProvider.so", {"QDTMemory"}, {"QDT_AutoStartMemory"}, {"QDT_MemoryIndication"}},
    {"QDTOrbal.reg", "libQDTOrbalProvider.so", {"QDTOrbal"}, {"QDT_AutoStartOrbal"},
     {"QDT_OrbalIndication", "QDT_OrbalStorageVolumeIndication", "QDT_OrbalDiskDriveIndication",
      "QDT_OrbalStorageEnclosureIndication"}},
    {"QDTProfileRegistration.reg", "libQDTProfileRegistrationProvider.so", {"QDTProfileRegistration"},
     {"QDT_AutoStartProfileRegistration"}, {}},
    {"QDTHostFilesystem.reg", "libQDTHostFilesystemProvider.so", {"QDTHostFilesystem"}, {}, {}},
    {"QDTMPLite.reg", "libQDTMPLiteProvider.so", {"QDTMPLite"}, {"QDT_AutoStartMP"}, {"QDT_MPIndication"}},
    // The PCI event table has no heartbeat row, but its sender is enabled as the others are.
    {"QDTPCI.reg", "libQDTPCIProvider.so", {"QDTPCI"}, {"QDT_AutoStartPCI"}, {"QDT_PCIIndication"}},
    {"QDTRXLRecordLog.reg", "libQDTRXLRecordLogProvider.so", {"QDTRXLRecordLog"}, {}, {}},
    // The executive is enabled for its own worker classes: enabling starts its scheduler.
    {"QDTExecutive.reg", "libQDTExecutiveProvider.so", {"QDTExecutive"}, {},
     {"QDT_AutoStartOrvantaInterop", "QDT_AutoStartOrvantaRootInterop"}},
    {"QDTFCHBA.reg", "libQDTFCHBAProvider.so", {"QDTFCHBA"}, {"QDT_AutoStartFCHBA"}, {"QDT_FCHBAIndication"}},
    {"QDTSCSIHBA.reg", "libQDTSCSIHBAProvider.so", {"QDTSCSIHBA"}, {"QDT_AutoStartSCSIHBA"}, {"QDT_SCSIIndication"}},
};

// The root association classes of the CIM schema that the plug-ins' associations derive from.
const std::set<std::string> AssociationRoots = {
    "CIM_Component",          "CIM_Dependency",         "CIM_ElementCapabilities",
    "CIM_ElementConformsToProfile", "CIM_ElementLocation", "CIM_ElementSettingData",
    "CIM_ElementStatisticalData",   "CIM_InstalledSoftwareIdentity", "CIM_LogicalIdentity",
    "CIM_LogManagesRecord",   "CIM_MemberOfCollection", "CIM_OwningCollectionElement",
    "CIM_ProductParentChild", "CIM_SAPAvailableForElement", "CIM_SCSIInitiatorTargetLogicalUnitPath",
};
const char* const IndicationRoot = "CIM_Indication";

std::string pluginDir()
{
    return QDT_SYSTEM_PLUGINS;
}

Strings registrationFiles()
{
    Strings files;
    for (const auto& entry : std::filesystem::directory_iterator(pluginDir()))
        if (entry.path().extension() == RegistrationSet::FileSuffix)
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// One file's lines, read alone.
std::vector<Registration> linesOf(const std::string& file)
{
    RegistrationSet set;
    set.readFile(pluginDir() + "/" + file);
    EXPECT_THAT(set.errors(), IsEmpty()) << file;
    return set.registrations();
}

const Registration* lineFor(const std::vector<Registration>& lines, const std::string& className)
{
    for (const Registration& line : lines)
        if (equalNames(line.className, className))
            return &line;
    return nullptr;
}

std::string topOf(const Registration& line)
{
    return line.superclasses.empty() ? line.className : line.superclasses.back();
}

bool listed(const Strings& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& each) { return equalNames(each, name); });
}

TEST(Registrations, EveryPlugInsFileNamesItsProvidersLibraryAndKinds)
{
    Strings tabled;
    for (const PlugIn& plugIn : PlugIns) {
        SCOPED_TRACE(plugIn.registration);
        tabled.push_back(plugIn.registration);
        const std::vector<Registration> lines = linesOf(plugIn.registration);
        ASSERT_FALSE(lines.empty());
        for (const Registration& line : lines) {
            SCOPED_TRACE(line.origin + " " + line.className);
            EXPECT_THAT(plugIn.providers, Contains(line.providerName));
            EXPECT_EQ(line.library, plugIn.library);
            EXPECT_EQ(line.serves(ProviderKind::Association), AssociationRoots.count(topOf(line)) == 1);
            EXPECT_EQ(line.serves(ProviderKind::Indication), listed(plugIn.indications, line.className));
            if (topOf(line) == IndicationRoot)
                EXPECT_EQ(line.kinds, kindBit(ProviderKind::Indication)) << "an alert class is nothing else";
        }
        for (const std::string& worker : plugIn.workers) {
            const Registration* line = lineFor(lines, worker);
            ASSERT_NE(line, nullptr) << worker;
            EXPECT_TRUE(line->serves(ProviderKind::Instance) && line->serves(ProviderKind::Method)) << worker;
        }
        for (const std::string& indication : plugIn.indications)
            EXPECT_NE(lineFor(lines, indication), nullptr) << indication << " is never enabled";
    }
    std::sort(tabled.begin(), tabled.end());
    EXPECT_EQ(registrationFiles(), tabled) << "every plug-in of the directory has its row";
}

// Read together the files agree already (the CIMOM checks each link); this
// holds a chain that stops early, or goes on differently, against the others.
TEST(Registrations, AClassHasTheSameSuperclassesInEveryFile)
{
    struct Seen {
        Strings above;
        std::string origin;
    };
    std::map<std::string, Seen> chains;  // by lower-case class name
    for (const std::string& file : registrationFiles()) {
        for (const Registration& line : linesOf(file)) {
            Strings chain{line.className};
            chain.insert(chain.end(), line.superclasses.begin(), line.superclasses.end());
            for (size_t i = 0; i < chain.size(); ++i) {
                Strings above(chain.begin() + static_cast<std::ptrdiff_t>(i) + 1, chain.end());
                for (std::string& name : above)
                    name = lowerCase(name);
                const auto [seen, first] = chains.emplace(lowerCase(chain[i]), Seen{above, line.origin});
                if (!first)
                    EXPECT_EQ(above, seen->second.above)
                        << chain[i] << " at " << line.origin << " and at " << seen->second.origin;
            }
        }
    }
    EXPECT_FALSE(chains.empty());
}

}  // namespace
