// The SCSI HBA plug-in through the small CIMOM, beside the base-server
// plug-in that serves the server's computer system (or, where the worker's
// posted statuses are read, the framework's test plug-in): the host of both
// test programs and what they read. The simulated driver that the fixture
// plug-in installs serves every SCSI HBA provider of the process, so the
// production plug-in on this machine and the fixture plug-in are tested in
// programs of their own.
#ifndef QDT_TESTS_SCSIHBA_SCSIHBAHOST_H
#define QDT_TESTS_SCSIHBA_SCSIHBAHOST_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"
#include "PluginDirectory.h"
#include "QDTUtil.h"

namespace ScsiHbaTesting {

using namespace Cimom;
using ::testing::IsEmpty;

inline const char* const WorkerPath = "root/qkz:QDT_AutoStartSCSIHBA.ProviderName=\"QDTSCSIHBA\"";

// The classes the registration file serves instances of, but the worker registration.
inline std::vector<std::string> servedClasses()
{
    std::vector<std::string> classes;
    std::ifstream file(QDT_SCSIHBA_REGISTRATION);
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        std::string className, provider, library, kinds;
        if (!(fields >> className >> provider >> library >> kinds) || className[0] == '#')
            continue;
        if (kinds.find("instance") != std::string::npos && className != "QDT_AutoStartSCSIHBA")
            classes.push_back(className);
    }
    return classes;
}

inline std::string text(const CimInstance& instance, const std::string& name)
{
    const CimValue* value = instance.properties().find(name);
    return value ? valueText(*value) : "(absent)";
}

// A string property's own text, unquoted.
inline std::string stringOf(const CimInstance& instance, const std::string& name)
{
    const CimValue* value = instance.properties().find(name);
    return value && value->text() ? *value->text() : "(absent)";
}

inline std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

inline std::string computerSystemPath()
{
    return "root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=" +
           quoted(QDT::QDTUtil::getHostName());
}

inline std::string hbaSystemPath(const char* serial)
{
    return std::string("root/qkz:QDT_SCSIHBAComputerSystem.Name=\"") + serial +
           "\",CreationClassName=\"QDT_SCSIHBAComputerSystem\"";
}

// What serves the server's computer system: the base server, or the
// framework's test plug-in, which keeps the statuses posted to it.
struct ComputerSystemPlugin {
    const char* library;
    const char* registration;
};
inline const ComputerSystemPlugin BaseServer{QDT_BASESERVER_PLUGIN, QDT_BASESERVER_REGISTRATION};
inline const ComputerSystemPlugin PostStatusKeeper{QDT_POST_STATUS_PLUGIN, QDT_POST_STATUS_REGISTRATION};

// The CIMOM over a plug-in directory of its own: the given SCSI HBA plug-in
// and a computer system, linked into a temporary directory.
class ScsiHbaHost : public ::testing::Test {
protected:
    void start(const char* plugin, const char* registration, const ComputerSystemPlugin& server = BaseServer)
    {
        _plugins.emplace(std::vector<std::filesystem::path>{plugin, registration, server.library, server.registration},
                         "qdt-scsihba-test");
        ASSERT_TRUE(host.start(_plugins->path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { host.stop(); }

    Answer enumerate(const std::string& className)
    {
        Answer answer = host.enumerateInstances(CimObjectPath("root/qkz", className.c_str()));
        EXPECT_TRUE(answer.ok()) << className << ": " << statusText(answer.status);
        EXPECT_THAT(answer.providerFailures, IsEmpty()) << className;
        return answer;
    }

    Answer performWork()
    {
        Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
        EXPECT_TRUE(work.ok()) << statusText(work.status);
        EXPECT_EQ(work.items.size(), 1u);
        if (!work.items.empty()) {
            EXPECT_EQ(work.items[0].scalar().uint32, 0u);
        }
        return work;
    }

    // Every status the test plug-in was posted in this process, "Class=Status;...".
    std::string posted()
    {
        const Answer answer = host.invokeMethod(CimObjectPath("root/qkz", "QDT_ComputerSystem"), "PostedStatuses");
        EXPECT_TRUE(answer.ok()) << statusText(answer.status);
        return answer.items.empty() || !answer.items[0].text() ? "" : *answer.items[0].text();
    }

    Host host;

private:
    std::optional<QDT::testing::PluginDirectory> _plugins;
};

}  // namespace ScsiHbaTesting

#endif
