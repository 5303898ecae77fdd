// The base-server provider object on simulated adapters: what it builds and
// logs when made, how it answers requests and methods, and a host rename.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BaseServerFiles.h"
#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "ComputerSystemMRAx86.h"
#include "QDTBaseServerProvider.h"
#include "ScratchDirectory.h"
#include "SimulatedBmc.h"
#include "SimulatedInterfaces.h"
#include "SimulatedMP.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace BaseServerTesting;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// testHostName reads this at each host-name lookup; the fixture resets it, and a test changes it
// to rename the host while the provider runs.
std::string currentHostName = "base-host";

// Installed as the host-name source: copies the current name, cut to length by snprintf, and
// always reports success.
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", currentHostName.c_str());
    return 0;
}

// Collects the values a method delivers, in order, so a test can check a method's return code.
struct MethodSink : CmpiCpp::CmpiMethodResult {
    std::vector<uint32_t> delivered;
    void deliver(uint32_t value) override { delivered.push_back(value); }
};

// The CMPI code f throws, or -1.
int statusOf(const std::function<void()>& f)
{
    // Returns -1 when f finishes without throwing, so a comparison with an expected error code
    // then fails.
    try {
        f();
    } catch (const CmpiCpp::CmpiStatus& status) {
        return status.getRC();
    }
    return -1;
}

// A computer-system adapter whose reading fails.
class UnreadableSystem : public ComputerSystemMRAx86 {
public:
    using ComputerSystemMRAx86::ComputerSystemMRAx86;
    // Nonzero, so the provider sees the first read of the system data fail while the rest of the
    // x86 adapter works as usual.
    int getFirstData(bool, ComputerSystemMRADataObject&) override { return 3; }
};

// The BIOS record of a system ROM of that date.
SmBiosTesting::Structure romRecord(const std::string& date)
{
    // Type 0 is the SMBIOS BIOS information structure; the date string goes in its release-date
    // field, and the other fields hold fixed values.
    SmBiosTesting::Structure bios(0, 0x0000);
    return bios.str("Maker").str("X10").u16(0xF000).str(date).u8(0x0F).u64(0).u8(0).u8(0);
}

// 384 zeroed bytes with the type at offset 0, the user name at 44 and the seconds at 340, the
// layout the provider reads from wtmp.
std::string loginRecord(int16_t type, const char* user, int32_t seconds)
{
    std::string record(384, '\0');
    memcpy(&record[0], &type, sizeof type);
    memcpy(&record[44], user, strlen(user));
    memcpy(&record[340], &seconds, sizeof seconds);
    return record;
}

std::string ctimeText(time_t seconds)
{
    char text[64] = {};
    ctime_r(&seconds, text);
    std::string line(text);
    // ctime_r ends its text with a newline, which is dropped so the text matches within a single
    // log line.
    line.pop_back();
    return line;
}

class BaseServer : public ::testing::Test {
protected:
    // Which computer-system adapter the factory below hands out: a real x86 one, none, or one
    // whose first read fails.
    enum class SystemAdapter { Working, Missing, Unreadable };

    BaseServer() : interfaces(std::make_shared<SimulatedInterfaces>())
    {
        // The log directory must exist below the scratch root, which becomes the file root so the
        // provider's wtmp and boot-history files land here.
        std::filesystem::create_directories(_files.path("var/log"));
        QDT::QDTUtil::setFileRootForTests(_files.path());
        // By default a BIOS record with a ROM date and a system record, so one system firmware
        // instance is built.
        placeSmBios({romRecord("06/29/2009"), SmBiosTesting::Structure(1, 0x0001).str("Maker").str("Model 9")});
        currentHostName = "base-host";
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);

        adapters.computerSystem = [this](Logger& logger) -> ComputerSystemMRA* {
            // Counted at each factory call, so a test sees whether the provider built its
            // instances again.
            ++systemAdapters;
            switch (systemAdapter) {
            case SystemAdapter::Missing:
                return nullptr;
            case SystemAdapter::Unreadable:
                return new UnreadableSystem(logger, interfaces);
            default:
                return new ComputerSystemMRAx86(logger, interfaces);
            }
        };
        // The management processor is the simulated one, so a test can read the host name the
        // provider writes to it.
        adapters.managementProcessor = [this](Logger& logger) { return mpMRAFactory(logger, mp); };
        // The provider's enclosure-command thread runs at every start.
        bmc->setEnclosureCommandResult("nplist", 0, 0);
    }
    ~BaseServer() override
    {
        // The provider goes first, so its threads have stopped before the host-name source, SMBIOS
        // root and file root are put back.
        provider.reset();
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        SmBios::setDefaultRootForTests("");
        QDT::QDTUtil::setFileRootForTests("");
    }

    // The machine's SMBIOS table.
    void placeSmBios(const std::vector<SmBiosTesting::Structure>& structures)
    {
        // The table is placed with its structure count, and SMBIOS reads from the firmware root
        // until the destructor clears it.
        _firmware.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_firmware.path());
    }
    void writeLoginAccounting(const std::string& bytes)
    {
        // Replaces the whole file; an empty string leaves an existing but empty file, so no open
        // error is logged.
        std::ofstream(_files.path("var/log/wtmp"), std::ios::binary) << bytes;
    }
    QDT::QDTBaseServerProvider& start()
    {
        // Each start constructs a new provider, and construction itself runs the instance factory
        // once.
        provider = std::make_unique<QDT::QDTBaseServerProvider>(broker.broker, log.logger, adapters);
        return *provider;
    }
    std::vector<std::string> names(const char* className)
    {
        PathSink sink;
        provider->enumInstanceNames(broker.context, path(className), sink);
        return sink.delivered;
    }
    CmpiCpp::CmpiObjectPath path(const char* className)
    {
        // A class path in root/qkz without keys, as enumeration requests give it.
        return CmpiCpp::makeCmpiObjectPath(broker.broker, "root/qkz", className);
    }
    CmpiCpp::CmpiObjectPath computerSystemNamed(const std::string& name)
    {
        // Both keys of the computer system's path; only Name varies between calls.
        CmpiCpp::CmpiObjectPath named = path("QDT_ComputerSystem");
        named.addKey("CreationClassName", "QDT_ComputerSystem");
        named.addKey("Name", name);
        return named;
    }
    std::vector<CmpiCpp::CmpiInstance> get(const CmpiCpp::CmpiObjectPath& target)
    {
        InstanceSink sink;
        provider->getInstance(broker.context, target, nullptr, sink);
        return sink.delivered;
    }
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& end, const char* association)
    {
        PathSink sink;
        provider->associatorNames(broker.context, end, association, "", "", "", sink);
        return sink.delivered;
    }
    MethodSink invoke(const char* method)
    {
        MethodSink sink;
        // Methods are invoked on the autostart registration class with no arguments, so methods
        // that need arguments fail.
        provider->invokeMethod(broker.context, path("QDT_AutoStartBaseServer"), method, CmpiCpp::CmpiArgs(), sink);
        return sink;
    }
    std::vector<std::string> errors() const
    {
        std::vector<std::string> lines;
        std::istringstream text(log.text());
        for (std::string line; std::getline(text, line);)
            if (line.find("[Error] ") != std::string::npos)
                lines.push_back(line.substr(line.find("[Error] ") + 8));
        return lines;
    }

    TestBroker broker;
    BmcSimulation bmc;
    SimulatedMP mp;
    std::shared_ptr<SimulatedInterfaces> interfaces;
    CapturedLog log;
    QDT::BaseServerAdapters adapters;
    SystemAdapter systemAdapter = SystemAdapter::Working;
    int systemAdapters = 0;
    std::unique_ptr<QDT::QDTBaseServerProvider> provider;

private:
    ScratchDirectory _files{"qdt-base-server"};
    SmBiosTesting::FirmwareRoot _firmware;
};

TEST_F(BaseServer, ConstructionBuildsTheComputerSystemNamesTheProcessorAndReadsTheBootHistory)
{
    // Boots at 1000000 and 2000000 seconds with a shutdown between; the log below lists the boots
    // newest first.
    writeLoginAccounting(loginRecord(2, "reboot", 1000000) + loginRecord(1, "shutdown", 1500000) +
                         loginRecord(2, "reboot", 2000000));
    start();
    EXPECT_EQ(systemAdapters, 1);
    EXPECT_THAT(names("QDT_ComputerSystem"),
                ::testing::ElementsAre(QDT::QDTUtil::getComputerSystemPath().str()));
    // Construction writes the host name into the management processor.
    EXPECT_EQ(mp.serverHostName(), "base-host");
    const std::string text = log.text();
    for (const std::string& line : {
             std::string("[Info] cxtor()"),
             std::string("[Info] _cmpiManagedInstanceFactory"),
             "[Info] Last 1 Boot Up Time: " + ctimeText(2000000),
             "[Info] Last 2 Boot Up Time: " + ctimeText(1000000),
             "[Info] Last graceful shutdown time: " + ctimeText(1500000),
             std::string("[Info] QDT Providers Version:3.1.0.32"),
         })
        EXPECT_THAT(text, HasSubstr(line));
    EXPECT_THAT(errors(), ::testing::IsEmpty());
    // Built: requests do not run the factory again.
    names("QDT_ComputerSystem");
    // A method call is a request too.
    invoke("PerformWork");
    EXPECT_EQ(systemAdapters, 1);
}

TEST_F(BaseServer, MissingLoginAccountingLeavesTheTimesZero)
{
    start();
    // Without a wtmp file, the open failure is the one error, and the boot and shutdown times log
    // as the epoch.
    EXPECT_THAT(errors(), ::testing::ElementsAre(HasSubstr("/var/log/wtmp: No such file or directory")));
    EXPECT_THAT(errors()[0], ::testing::StartsWith("Error opening "));
    EXPECT_THAT(log.text(), HasSubstr("[Info] Last 1 Boot Up Time: " + ctimeText(0)));
    EXPECT_THAT(log.text(), HasSubstr("[Info] Last graceful shutdown time: " + ctimeText(0)));
}

TEST_F(BaseServer, FailingComputerSystemAdapterIsLoggedAndEachRequestTriesAgain)
{
    // An empty wtmp keeps the open error out of errors(), leaving only the adapter failure to
    // find.
    writeLoginAccounting("");
    placeSmBios({SmBiosTesting::Structure(1, 0x0001).str("Maker").str("Model 9")});  // no system ROM either
    const struct {
        SystemAdapter adapter;
        const char* error;
    } cases[] = {
        {SystemAdapter::Missing, "failed to create computerSystemMRA from factory!"},
        {SystemAdapter::Unreadable, "failed to _computerSystemMRA::getFirstData()"},
    };
    for (const auto& c : cases) {
        systemAdapter = c.adapter;
        systemAdapters = 0;
        // Each case starts from a fresh construction.
        provider.reset();
        start();
        EXPECT_EQ(systemAdapters, 1) << c.error;
        EXPECT_THAT(errors(), Contains(c.error));

        // Nothing built: every request runs the factory, and finds nothing.
        EXPECT_TRUE(names("QDT_ComputerSystem").empty());
        EXPECT_EQ(statusOf([&] { get(QDT::QDTUtil::getComputerSystemPath()); }), CMPI_RC_ERR_NOT_FOUND);
        EXPECT_THAT(invoke("PerformWork").delivered, ::testing::ElementsAre(0u));
        EXPECT_FALSE(provider->mustPoll(broker.context, nullptr, "QDT_BaseServerIndication", path("QDT_ComputerSystem")));
        // One call at construction plus one for each of the four requests above.
        EXPECT_EQ(systemAdapters, 5) << c.error;

        // Once the adapter answers, the next request builds and the ones after it do not.
        systemAdapter = SystemAdapter::Working;
        EXPECT_EQ(get(QDT::QDTUtil::getComputerSystemPath()).size(), 1u);
        EXPECT_EQ(names("QDT_ComputerSystem").size(), 1u);
        // The get built the instances; the enumeration after it did not call the factory.
        EXPECT_EQ(systemAdapters, 6) << c.error;
    }
}

TEST_F(BaseServer, FailingComputerSystemAdapterLeavesOnlyTheFirmwareServed)
{
    writeLoginAccounting("");
    // Two firmware records, the BIOS one and a type 193 one, give two firmware instances even with
    // no computer system.
    placeSmBios({romRecord("06/29/2009"), SmBiosTesting::Structure(193, 0xC100).u8(0x80).str("11/02/2008").str("x"),
                 SmBiosTesting::Structure(1, 0x0001).str("Maker").str("Model 9")});
    for (SystemAdapter failing : {SystemAdapter::Missing, SystemAdapter::Unreadable}) {
        systemAdapter = failing;
        systemAdapters = 0;
        provider.reset();
        start();
        EXPECT_EQ(names("QDT_SystemFirmware").size(), 2u);
        EXPECT_EQ(names("QDT_SystemElementFirmwareIdentity").size(), 2u);
        EXPECT_EQ(names("QDT_SystemInstalledFirmwareIdentity").size(), 2u);
        for (const char* className : {"QDT_ComputerSystem", "QDT_QDTSoftwareIdentity", "QDT_ServerProduct",
                                      "QDT_ComputerSystemChassis"})
            EXPECT_TRUE(names(className).empty()) << className;
        invoke("PerformWork");
        EXPECT_EQ(systemAdapters, 1);  // something was built: the factory does not run again
    }
}

TEST_F(BaseServer, ConstructionBuildsTheProductsTheSoftwareAndTheFirmware)
{
    writeLoginAccounting("");
    // The default platform is neither Talvoren nor Brisvale: one chassis, one product and no
    // aggregate product.
    start();
    const struct {
        const char* className;
        size_t count;
    } built[] = {
        {"QDT_ComputerSystemChassis", 1},         {"QDT_ServerProduct", 1},
        {"QDT_ServerProductPhysicalComponent", 1}, {"QDT_AggregateProduct", 0},
        {"QDT_ProductParentChild", 0},             {"QDT_QDTSoftwareIdentity", 1},
        {"QDT_QDTInstalledSoftwareIdentity", 1},   {"QDT_SystemFirmware", 1},
        {"QDT_SystemElementFirmwareIdentity", 1},  {"QDT_SystemInstalledFirmwareIdentity", 1},
    };
    for (const auto& b : built)
        EXPECT_EQ(names(b.className).size(), b.count) << b.className;
    for (const char* association : {"QDT_QDTInstalledSoftwareIdentity", "QDT_SystemElementFirmwareIdentity",
                                    "QDT_SystemInstalledFirmwareIdentity"})
        EXPECT_EQ(associatorNames(QDT::QDTUtil::getComputerSystemPath(), association).size(), 1u) << association;
}

TEST_F(BaseServer, ManagementProcessorFailuresAreLoggedAndConstructionGoesOn)
{
    writeLoginAccounting("");
    // A nonzero write status makes the host-name write fail; the provider logs it and builds
    // anyway.
    mp.setWriteStatus(1);
    start();
    EXPECT_THAT(errors(), Contains("failed to set Host Name in MP!"));
    EXPECT_EQ(names("QDT_ComputerSystem").size(), 1u);

    // A factory giving no management processor is logged the same way, without stopping
    // construction.
    adapters.managementProcessor = [](Logger&) -> MPMRA* { return nullptr; };
    provider.reset();
    start();
    EXPECT_THAT(errors(), Contains("failed to create MPMRA from factory!"));
    EXPECT_EQ(names("QDT_ComputerSystem").size(), 1u);
}

TEST_F(BaseServer, RequestsAndMethods)
{
    writeLoginAccounting("");
    start();
    EXPECT_EQ(get(QDT::QDTUtil::getComputerSystemPath()).size(), 1u);
    EXPECT_EQ(statusOf([&] { get(computerSystemNamed("another-host")); }), CMPI_RC_ERR_NOT_FOUND);

    EXPECT_THAT(invoke("PerformWork").delivered, ::testing::ElementsAre(0u));
    EXPECT_THAT(invoke("performwork").delivered, ::testing::ElementsAre(0u));  // as CIM names compare
    EXPECT_EQ(statusOf([&] { invoke("PostStatus"); }), CMPI_RC_ERR_INVALID_PARAMETER);  // no arguments
    // SendTestIndication needs arguments too.
    EXPECT_EQ(statusOf([&] { invoke("SendTestIndication"); }), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(statusOf([&] { invoke("Reboot"); }), CMPI_RC_ERR_METHOD_NOT_FOUND);
    // The plug-in asks never to be unloaded.
    EXPECT_EQ(provider->unloadOK(broker.context), CmpiCpp::CmpiProvider::NeverUnload);
}

TEST_F(BaseServer, CleanupSendsNothingUnlessTerminatingWithIndicationsEnabled)
{
    writeLoginAccounting("");
    start();
    // Indications enabled but not terminating, then terminating with them disabled: neither sends
    // the stop indication.
    provider->enableIndications(broker.context);
    provider->cleanup(broker.context, false);
    provider->disableIndications(broker.context);
    provider->cleanup(broker.context, true);
    EXPECT_EQ(broker.backend.indications.load(), 0);
}

TEST_F(BaseServer, CleanupWhileTerminatingWithIndicationsEnabledSendsProvidersStopped)
{
    writeLoginAccounting("");
    start();
    provider->enableIndications(broker.context);
    provider->cleanup(broker.context, true);
    // Exactly one indication, the providers-stopped one, reaches the broker.
    const std::vector<Cimom::CimInstance> sent = broker.backend.delivered();
    ASSERT_EQ(sent.size(), 1u);
    const CmpiCpp::CmpiInstance stopped = CmpiCpp::CmpiInstance::borrow(sent[0].cmpi());
    EXPECT_EQ(stopped.getClassName().str(), "QDT_BaseServerIndication");
    // Matched as the provider writes it, spelling included.
    EXPECT_EQ(text(stopped, "Description"), "QK Management WBEM Providers have stoped.");
    EXPECT_EQ(text(stopped, "EventID"), "20");
    EXPECT_THAT(text(stopped, "Summary"), ::testing::StartsWith("WBEM Providers stoped indication Id:"));
}

TEST_F(BaseServer, CleanupStopsTheThreadsAndTheProviderStillAnswers)
{
    writeLoginAccounting("");
    // The enclosure command blocks, so the thread is inside it when cleanup runs.
    bmc->setEnclosureCommandBlocks("nplist");
    start();
    // Waits up to 20 seconds for the thread to reach the blocked command.
    ASSERT_TRUE(bmc->waitForBlockedCommands(1, std::chrono::seconds(20)));
    provider->cleanup(broker.context, true);
    // Cleanup ends the BMC sessions, yet the built instances still answer requests afterwards.
    EXPECT_EQ(bmc->openSessions(), 0);
    EXPECT_EQ(names("QDT_ComputerSystem").size(), 1u);
    provider.reset();
    // The interrupted command ran once and was not started again.
    EXPECT_EQ(bmc->enclosureCommandsRun().size(), 1u);
}

TEST_F(BaseServer, RenamedHostMovesTheComputerSystem)
{
    writeLoginAccounting("");
    start();
    ASSERT_EQ(get(computerSystemNamed("base-host")).size(), 1u);

    // No restart: the next request reads the new name.
    currentHostName = "renamed-host";
    const std::vector<CmpiCpp::CmpiInstance> found = get(computerSystemNamed("renamed-host"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(text(found[0], "Name"), "renamed-host");
    EXPECT_EQ(text(found[0], "Caption"), "renamed-host");
    // The old name no longer finds the computer system.
    EXPECT_EQ(statusOf([&] { get(computerSystemNamed("base-host")); }), CMPI_RC_ERR_NOT_FOUND);
    EXPECT_THAT(names("QDT_ComputerSystem"), ::testing::ElementsAre(QDT::QDTUtil::getComputerSystemPath().str()));
    EXPECT_THAT(names("QDT_ComputerSystem")[0], HasSubstr("Name=\"renamed-host\""));

    // The firmware is still the computer system's, under its new name.
    const std::string firmware = "//renamed-host/root/qkz:QDT_SystemFirmware.InstanceID=\"QKZ:QDT_SystemFirmware:1\"";
    // The firmware's key stays the same; only the host part of its path follows the rename.
    for (const char* association : {"QDT_SystemElementFirmwareIdentity", "QDT_SystemInstalledFirmwareIdentity"})
        EXPECT_THAT(associatorNames(computerSystemNamed("renamed-host"), association), ::testing::ElementsAre(firmware))
            << association;
}

TEST_F(BaseServer, DestructionInterruptsTheEnclosureCommandAndStopsBothThreads)
{
    writeLoginAccounting("");
    // With the command blocked, destruction must interrupt it rather than wait for it to finish.
    bmc->setEnclosureCommandBlocks("nplist");
    start();
    ASSERT_TRUE(bmc->waitForBlockedCommands(1, std::chrono::seconds(20)));
    provider.reset();
    EXPECT_EQ(bmc->enclosureCommandsRun().size(), 1u);
    EXPECT_EQ(bmc->openSessions(), 0);
    // Both threads logged their start, and the destructor logged the join of the event-reading
    // thread.
    for (const char* line : {"[Info] create SEL Thread", "[Info] SEL Thread Started", "[Info] BWD Thread Started",
                             "[Info] dxtor()", "[Info] fpl/sel event read thread join complete"})
        EXPECT_THAT(log.text(), HasSubstr(line));
}

}  // namespace
