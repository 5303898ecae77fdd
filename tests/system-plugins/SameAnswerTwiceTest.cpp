// A request reads what the plug-ins keep and changes none of it: every
// plug-in of the build's plug-in directory in one small CIMOM, as a
// long-lived object manager keeps them, asked the same questions twice gives
// the same answers twice. Only periodic work and the methods whose job is to
// change something may change what later requests see.
//
// A round asks, for every registered instance class: its names, its
// instances, a get of each path; then the associators and references of each
// instance that is not itself an association (many instances of one class
// are sampled, see below). Properties that are times or counters of the
// running machine may move between rounds and are left out of the
// comparison, by name. The plug-ins run over a simulated BMC and firmware
// tables of a server with two processors; every other device is this
// machine's, so a class whose devices it lacks is asked only for its (empty)
// enumerations. Each safe method is then called twice the same way and must
// answer the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CPUServer.h"
#include "CimText.h"
#include "Host.h"
#include "FailureText.h"
#include "PluginTestEnvironment.h"

using namespace Cimom;
using QDT::testing::failureText;
using QDT::testing::PluginTestEnvironment;

namespace {

// Marker files, stores and log files in a directory of the run; no firmware tables.
[[maybe_unused]] const auto& scratch = PluginTestEnvironment::install(
    "qdt-system-plugins", PluginTestEnvironment::PrivateStores | PluginTestEnvironment::NoFirmware);

// The properties, by class, that are times or counters of the running machine.
const std::map<std::string, std::set<std::string>> MovingProperties = {
    {"QDT_OperatingSystem", {"LocalDateTime"}},
    {"QDT_LocalFileSystem", {"AvailableSpace", "NumberOfFiles"}},
    {"QDT_EthernetStatistics",
     {"StatisticTime", "BytesTransmitted", "BytesReceived", "PacketsTransmitted", "PacketsReceived",
      "AlignmentErrors", "FCSErrors", "SingleCollisionFrames", "MultipleCollisionFrames", "DeferredTransmissions",
      "LateCollisions", "ExcessiveCollisions", "InternalMACTransmitErrors", "InternalMACReceiveErrors"}},
};

bool moves(const std::string& className, const std::string& property)
{
    const auto moving = MovingProperties.find(className);
    return moving != MovingProperties.end() && moving->second.count(property) != 0;
}

// A request for either class starts the executive's scheduler: that is their
// job, and its workers would then change state between the rounds.
const std::set<std::string> StartingClasses = {"QDT_AutoStartOrvantaInterop", "QDT_AutoStartOrvantaRootInterop"};

// A class's instances past these many are sampled out of the gets, and out of
// the associators and references, which reach every association provider and
// cost the most (the enumerations still compare them all): instances of one
// class answer through the same code, and a machine with many devices keeps
// the test short.
constexpr size_t InstancesGotPerClass = 4;
constexpr size_t EndsAskedPerClass = 2;

std::string itemText(const CimValue& item)
{
    if (item.type() != CMPI_instance || !item.as<CimInstance>())
        return valueText(item);
    const CimInstance& instance = *item.as<CimInstance>();
    std::string text = pathText(instance.path()) + " {";
    for (const NamedValues::Entry& property : instance.properties().entries())
        if (!moves(instance.path().className(), property.name))
            text += " " + property.name + " = " + valueText(property.value) + ";";
    return text + " }";
}

std::string answerText(const Answer& answer)
{
    std::string text = statusText(answer.status);
    for (const CimValue& item : answer.items)
        text += "\n  " + itemText(item);
    return text;
}

// One round of questions, each with its answer, by the text of the question.
using Answers = std::map<std::string, std::string>;

class SameAnswerTwice : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPUTesting::Socket socket;
        socket.caches = {{1, 32, 4}, {2, 256}, {3, 8192}};
        server.place({socket, socket});
        ASSERT_TRUE(host.start(QDT_SYSTEM_PLUGINS));
        EXPECT_THAT(host.errors(), ::testing::IsEmpty());
    }

    Answers round()
    {
        std::set<std::string> associations;
        for (const Registration& registration : host.registrations())
            if (registration.serves(ProviderKind::Association))
                associations.insert(registration.className);

        Answers answers;
        std::set<std::string> asked;  // a class's enumeration also reaches its subclasses
        std::vector<CimObjectPath> ends;
        for (const Registration& registration : host.registrations()) {
            if (!registration.serves(ProviderKind::Instance) || StartingClasses.count(registration.className))
                continue;
            const CimObjectPath classPath(registration.nameSpace, registration.className);
            const std::string name = pathText(classPath);
            answers["names " + name] = answerText(host.enumerateInstanceNames(classPath));
            const Answer instances = host.enumerateInstances(classPath);
            answers["instances " + name] = answerText(instances);
            size_t sampled = 0;
            for (const CimInstance* instance : instances.instances()) {
                if (sampled == InstancesGotPerClass)
                    break;
                if (!asked.insert(pathText(instance->path())).second)
                    continue;
                answers["get " + pathText(instance->path())] = answerText(host.getInstance(instance->path()));
                if (sampled++ < EndsAskedPerClass && !associations.count(instance->path().className()))
                    ends.push_back(instance->path());
            }
        }
        // No association of this system ends at an association: asking each
        // association instance for its own would double the time for nothing.
        for (const CimObjectPath& end : ends) {
            answers["associators " + pathText(end)] = answerText(host.associators(end));
            answers["references " + pathText(end)] = answerText(host.references(end));
        }
        return answers;
    }

    // The first answer's text.
    std::string invokeTwice(const CimObjectPath& path, const std::string& method, const CimArgs& in = CimArgs())
    {
        const Answer first = host.invokeMethod(path, method, in);
        const Answer second = host.invokeMethod(path, method, in);
        EXPECT_EQ(answerText(first), answerText(second)) << method << " on " << pathText(path);
        return answerText(first);
    }

    // Firmware tables with two processors, and the BMC: placed before the host starts, removed after it stopped.
    CPUTesting::Server server;
    Host host;
};

// First in the file: the providers are made by the first round's requests,
// once per process.
TEST_F(SameAnswerTwice, EveryRequestOfEveryClassAnswersTheSameTwice)
{
    const Answers first = round();
    const Answers second = round();
    size_t instances = 0;
    for (const auto& [question, answer] : first) {
        EXPECT_EQ(answer, second.count(question) ? second.at(question) : "(not asked)") << question;
        instances += question.rfind("get ", 0) == 0;
    }
    EXPECT_EQ(first.size(), second.size());
    EXPECT_GT(instances, 0u);
}

TEST_F(SameAnswerTwice, EverySafeMethodCalledTwiceAnswersTheSame)
{
    const Answer workers = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_AutoStart"));
    ASSERT_TRUE(workers.ok()) << failureText(workers);
    EXPECT_FALSE(workers.paths().empty());
    for (const CimObjectPath* worker : workers.paths())
        EXPECT_EQ(invokeTwice(*worker, "PerformWork"), "CMPI_RC_OK\n  0") << pathText(*worker);

    const Answer systems = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_ComputerSystem"));
    ASSERT_EQ(systems.paths().size(), 1u) << failureText(systems);
    const CimObjectPath& system = *systems.paths()[0];
    CimArgs status;
    status.set("ClassName", CimValue::string("QDT_MPCollection"));
    status.set("Status", CimValue::uint16(2));
    EXPECT_EQ(invokeTwice(system, "PostStatus", status), "CMPI_RC_OK\n  0");
    for (const char* argument : {"EventID", "TestIndicationID"}) {
        CimArgs test;
        test.set(argument, CimValue::uint32(102));
        EXPECT_EQ(invokeTwice(system, "SendTestIndication", test), "CMPI_RC_OK\n  0") << argument;
    }
}

}  // namespace
