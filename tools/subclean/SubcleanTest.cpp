/*
 * Tests runSubclean at three depths: against FakeClient, which serves instances from memory and
 * logs every call in order; against a real CIMClient speaking CIM-XML to SubscriptionServer, a
 * local responder that keeps instance names as XML text; and as the built program spawned in a
 * child process. run builds an argv the way main receives it and captures the status and both
 * streams into an Outcome. fullRun and served derive the expected order of calls and deletions
 * from ClassOrder, so a change to the deletion order in Subclean.cpp must be mirrored there.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>

#include "CimXmlResponder.h"
#include "Subclean.h"

using namespace CimXml;
using namespace CimXmlTesting;

extern char** environ;

namespace {

// This must list the classes in the same order as Subclean.cpp deletes them, since fullRun and
// SubscriptionServer::served build the expected sequences from it.
const std::vector<std::string> ClassOrder = {"CIM_IndicationSubscription", "CIM_IndicationHandlerCIMXML",
                                             "CIM_ListenerDestinationCIMXML", "CIM_IndicationFilter"};
// The warning goes to out, not err, and the run still returns 1 though nothing failed.
const std::string Warning = "subclean: All indication subscriptions will be removed!  Use -y if you are sure.\n";

CIMObjectPath named(const std::string& className, const std::string& name)
{
    // A path with the single string key Name; its text is ClassName.Name="value", as the expected
    // outputs below show.
    return CIMObjectPath(className, {{"Name", name, "string", "", nullptr}});
}

// A client that serves instances from memory and logs every call.
class FakeClient : public CIMClient {
public:
    void connectLocal() override
    {
        // The call is logged before throwing, so a failed connection still appears as one
        // "connect" call.
        calls.push_back("connect");
        if (!connectError.empty())
            throw Exception(connectError);
    }

    std::vector<CIMObjectPath> enumerateInstanceNames(const std::string& nameSpace,
                                                      const std::string& className) override
    {
        calls.push_back("enumerate " + nameSpace + " " + className);
        // Thrown as a CIMException, which deleteInstancesOf catches and reports before going on to
        // the next class.
        if (failingClass == className)
            throw CIMException(CIM_ERR_INVALID_CLASS, "no such class");
        // operator[] gives an empty vector for a class never filled, so a fresh FakeClient
        // enumerates every class as empty.
        return instances[className];
    }

    void deleteInstance(const std::string& nameSpace, const CIMObjectPath& path) override
    {
        calls.push_back("delete " + nameSpace + " " + path.toString());
        // The count is checked before the refusal. With lostAtDeletion = 2, the second delete call
        // throws a plain Exception, which only runSubclean's outer catch handles, ending the run.
        // The default 0 never matches, since deletions is 1 after its first increment.
        if (++deletions == lostAtDeletion)
            throw Exception("connection lost");
        // Refusals are keyed by the path's text, e.g. CIM_IndicationSubscription.Name="s2".
        if (refused.count(path.toString()))
            throw CIMException(CIM_ERR_ACCESS_DENIED, "not yours");
    }

    std::map<std::string, std::vector<CIMObjectPath>> instances;
    std::set<std::string> refused;
    std::string failingClass;
    std::string connectError;
    int lostAtDeletion = 0;
    int deletions = 0;
    std::vector<std::string> calls;
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(CIMClient& client, std::vector<std::string> arguments)
{
    // getopt expects the program name in argv[0]. The char pointers point into arguments, which is
    // a by-value parameter and so outlives the call.
    arguments.insert(arguments.begin(), "subclean");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    // argc counts the strings only, not the terminating null pointer.
    int status = runSubclean(static_cast<int>(arguments.size()), argv.data(), client, out, err);
    return {status, out.str(), err.str()};
}

// Three subscriptions, two handlers, one destination, two filters.
class SubcleanRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"s1", "s2", "s3"})
            client.instances["CIM_IndicationSubscription"].push_back(named("CIM_IndicationSubscription", name));
        for (const char* name : {"h1", "h2"})
            client.instances["CIM_IndicationHandlerCIMXML"].push_back(named("CIM_IndicationHandlerCIMXML", name));
        client.instances["CIM_ListenerDestinationCIMXML"].push_back(named("CIM_ListenerDestinationCIMXML", "d1"));
        for (const char* name : {"f1", "f2"})
            client.instances["CIM_IndicationFilter"].push_back(named("CIM_IndicationFilter", name));
    }

    // Every call of a whole run, in order.
    std::vector<std::string> fullRun() const
    {
        // For this fixture the sequence is: 0 connect, 1 enumerate subscriptions, 2–4 delete
        // s1–s3, 5 enumerate handlers, 6–7 delete h1–h2, 8 enumerate destinations, 9 delete d1, 10
        // enumerate filters, 11–12 delete f1–f2.
        std::vector<std::string> calls = {"connect"};
        for (const std::string& className : ClassOrder) {
            calls.push_back("enumerate root/qkz " + className);
            auto found = client.instances.find(className);
            if (found != client.instances.end())
                for (const CIMObjectPath& path : found->second)
                    calls.push_back("delete root/qkz " + path.toString());
        }
        return calls;
    }

    FakeClient client;
};

}  // namespace

TEST_F(SubcleanRun, WithoutConfirmationConnectsWarnsAndDeletesNothing)
{
    // Without -y the client is still connected first, and only then is the warning written.
    Outcome outcome = run(client, {});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, Warning);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(client.calls, std::vector<std::string>{"connect"});

    // "notAnOption" is a plain argument, not an option letter, so parsing succeeds and the missing
    // -y again gives the warning.
    outcome = run(client, {"-v", "notAnOption"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, Warning);
}

TEST_F(SubcleanRun, UnknownOptionWritesUsageWithoutConnecting)
{
    // "-vyz" fails on z after v and y were already accepted. parseOptions returns before
    // connectLocal, so no run in the loop logs a call.
    for (std::vector<std::string> arguments : {std::vector<std::string>{"-x"}, {"-y", "-q"}, {"-vyz"}}) {
        Outcome outcome = run(client, arguments);
        EXPECT_EQ(outcome.status, 1);
        // In-process, err gets only the usage line; getopt's own complaint goes to the process's
        // stderr, which the spawned-program test reads instead.
        EXPECT_EQ(outcome.err, "Usage: subclean [-vy]\n");
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_TRUE(client.calls.empty());
}

TEST(Subclean, ConfirmedOnAnEmptyNamespaceIsSilent)
{
    FakeClient client;
    Outcome outcome = run(client, {"-y"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    // One connect plus one enumeration for each of the four classes gives 5.
    EXPECT_EQ(client.calls.size(), 5u);
}

TEST_F(SubcleanRun, VerboseDeletesEveryInstanceInClassOrder)
{
    const std::string expected = ">> deleting CIM_IndicationSubscription.Name=\"s1\"\n"
                                 ">> deleting CIM_IndicationSubscription.Name=\"s2\"\n"
                                 ">> deleting CIM_IndicationSubscription.Name=\"s3\"\n"
                                 ">> deleting CIM_IndicationHandlerCIMXML.Name=\"h1\"\n"
                                 ">> deleting CIM_IndicationHandlerCIMXML.Name=\"h2\"\n"
                                 ">> deleting CIM_ListenerDestinationCIMXML.Name=\"d1\"\n"
                                 ">> deleting CIM_IndicationFilter.Name=\"f1\"\n"
                                 ">> deleting CIM_IndicationFilter.Name=\"f2\"\n";
    // "-y extra -v" passes because glibc's getopt permutes, finding -v after the plain argument.
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{"-vy"}, {"-v", "-y"}, {"-yv"}, {"-y", "extra", "-v"}}) {
        SCOPED_TRACE(arguments[0]);
        // The fixture's client is reused across runs, so its log is cleared each time.
        // parseOptions resets optind, so getopt parses each run afresh.
        client.calls.clear();
        Outcome outcome = run(client, arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(client.calls, fullRun());
    }

    client.calls.clear();
    Outcome quiet = run(client, {"-y"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(client.calls, fullRun());
}

TEST_F(SubcleanRun, RefusedDeletionIsReportedAndTheRunGoesOn)
{
    // The refused s2 is reported, and s3 and every later class are still deleted, so the calls
    // equal a full run.
    client.refused.insert("CIM_IndicationSubscription.Name=\"s2\"");
    Outcome outcome = run(client, {"-y"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "subclea: deleteInstance(CIM_IndicationSubscription.Name=\"s2\"): CIM_ERR_ACCESS_DENIED: not yours\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(client.calls, fullRun());
}

TEST_F(SubcleanRun, FailedEnumerationIsReportedAndTheNextClassFollows)
{
    client.failingClass = "CIM_IndicationHandlerCIMXML";
    Outcome outcome = run(client, {"-y"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "subclean: enumerateInstanceNames(CIM_IndicationHandlerCIMXML): CIM_ERR_INVALID_CLASS: no such class\n");
    std::vector<std::string> expected = fullRun();
    // Positions 6 and 7 are the deletions of h1 and h2. The failed enumeration at 5 stays in the
    // log.
    expected.erase(expected.begin() + 6, expected.begin() + 8);  // the handlers' deletions
    EXPECT_EQ(client.calls, expected);
}

TEST_F(SubcleanRun, LostConnectionEndsTheRun)
{
    // The second deletion throws. The log holds connect, the subscriptions' enumeration and the
    // deletions of s1 and s2, and nothing after.
    client.lostAtDeletion = 2;
    Outcome outcome = run(client, {"-vy"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "subclean: connection lost\n");
    std::vector<std::string> expected = fullRun();
    expected.resize(4);  // connect, enumerate, two deletions
    EXPECT_EQ(client.calls, expected);
}

TEST_F(SubcleanRun, FailedConnectionEndsTheRun)
{
    // connectLocal's exception message is passed through after "subclean: ".
    client.connectError = "Cannot connect to 127.0.0.1:5988: Connection refused";
    Outcome outcome = run(client, {"-y"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "subclean: Cannot connect to 127.0.0.1:5988: Connection refused\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(client.calls, std::vector<std::string>{"connect"});
}

namespace {

// A CIM-XML instance name with one string key binding, Name.
std::string instanceName(const std::string& className, const std::string& name)
{
    return "<INSTANCENAME CLASSNAME=\"" + className + "\"><KEYBINDING NAME=\"Name\">"
           "<KEYVALUE VALUETYPE=\"string\">" + name + "</KEYVALUE></KEYBINDING></INSTANCENAME>";
}

// Returns the text between the first `before` and the next `after`, or "" when `before` is absent.
// When `after` is missing, npos minus start makes substr take the rest of the text.
std::string between(const std::string& text, const std::string& before, const std::string& after)
{
    size_t start = text.find(before);
    if (start == std::string::npos)
        return "";
    start += before.size();
    return text.substr(start, text.find(after, start) - start);
}

// A CIM server holding subscriptions and their parts as CIM-XML instance
// names; it deletes what it is asked to and can refuse, fail or drop.
class SubscriptionServer {
public:
    SubscriptionServer()
        : responder([this](const RecordedRequest& request) { return serve(request); })
    {
        // This subscription's keys are references, the filter's carrying a host and namespace
        // path, and the filter name holds an escaped ampersand. The verbose line checked in the
        // first test shows how the client renders them.
        const std::string subscription =
            "<INSTANCENAME CLASSNAME=\"CIM_IndicationSubscription\">"
            "<KEYBINDING NAME=\"Filter\"><VALUE.REFERENCE><INSTANCEPATH><NAMESPACEPATH><HOST>blade7</HOST>"
            "<LOCALNAMESPACEPATH><NAMESPACE NAME=\"root\"/><NAMESPACE NAME=\"qkz\"/></LOCALNAMESPACEPATH>"
            "</NAMESPACEPATH>" + instanceName("CIM_IndicationFilter", "f&amp;1") + "</INSTANCEPATH>"
            "</VALUE.REFERENCE></KEYBINDING>"
            "<KEYBINDING NAME=\"Handler\"><VALUE.REFERENCE>" + instanceName("CIM_IndicationHandlerCIMXML", "h") +
            "</VALUE.REFERENCE></KEYBINDING></INSTANCENAME>";
        store["CIM_IndicationSubscription"] = {subscription,
                                               instanceName("CIM_IndicationSubscription", "s2"),
                                               instanceName("CIM_IndicationSubscription", "s3")};
        store["CIM_IndicationHandlerCIMXML"] = {instanceName("CIM_IndicationHandlerCIMXML", "h")};
        store["CIM_ListenerDestinationCIMXML"] = {instanceName("CIM_ListenerDestinationCIMXML", "d")};
        store["CIM_IndicationFilter"] = {instanceName("CIM_IndicationFilter", "f&amp;1"),
                                         instanceName("CIM_IndicationFilter", "f2")};
        // served lists every name in class order, which is the order a successful run must delete
        // them in.
        for (const std::string& className : ClassOrder)
            for (const std::string& name : store[className])
                served.push_back(name);
    }

    ResponderReply serve(const RecordedRequest& request)
    {
        // Every request is answered 401 when unauthorized is set; the client then fails at
        // connectLocal, as the last server test expects.
        if (unauthorized)
            return {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cim\"\r\nContent-Length: 0\r\n\r\n",
                    false};
        // Any request other than an enumeration is treated as a deletion.
        if (request.method() == "EnumerateInstanceNames") {
            std::string className = between(request.body, "<CLASSNAME NAME=\"", "\"");
            if (className == failingClass)
                return answer(request, "<ERROR CODE=\"5\" DESCRIPTION=\"The class does not exist\"/>");
            std::string names;
            for (const std::string& name : store[className])
                names += name;
            return answer(request, "<IRETURNVALUE>" + names + "</IRETURNVALUE>");
        }
        // Enumerations are still answered; only the first deletion request is dropped without a
        // reply.
        if (dropAtDeletion)
            return ResponderReply::drop();
        // The deleted name is the raw XML of the InstanceName parameter. It must equal a stored
        // entry textually to be removed, so the client has to send names back in the form they
        // were served.
        std::string name = between(request.body, "<IPARAMVALUE NAME=\"InstanceName\">", "</IPARAMVALUE>");
        deleted.push_back(name);
        // A refused name is recorded in deleted but stays in the store.
        if (name == refused)
            return answer(request, "<ERROR CODE=\"2\" DESCRIPTION=\"Subscription owned by another user\"/>");
        // The name is removed from every class's list, wherever it is.
        for (auto& [className, names] : store)
            names.erase(std::remove(names.begin(), names.end(), name), names.end());
        return answer(request, "");
    }

    std::map<std::string, std::vector<std::string>> store;
    std::vector<std::string> served;   // in class order
    std::vector<std::string> deleted;  // as the DeleteInstance requests named them
    std::string refused;
    std::string failingClass;
    bool dropAtDeletion = false;
    bool unauthorized = false;
    CimXmlResponder responder;  // last: stopped before the state it serves goes
};

// Only the port and timeout are set; the error texts below show the client connecting to
// 127.0.0.1.
Endpoint at(uint16_t port)
{
    Endpoint endpoint;
    endpoint.port = port;
    endpoint.timeout = std::chrono::seconds(10);
    return endpoint;
}

}  // namespace

TEST(SubcleanOverCimXml, DeletesWhatTheServerNamesInClassOrder)
{
    SubscriptionServer server;
    CIMClient client(at(server.responder.port()));
    Outcome outcome = run(client, {"-vy"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // Every served name was deleted in class order, and the loop below checks that the store is
    // left empty.
    EXPECT_EQ(server.deleted, server.served);
    for (const auto& [className, names] : server.store)
        EXPECT_TRUE(names.empty()) << className;
    // All the run's requests went over a single connection.
    EXPECT_EQ(server.responder.connections(), 1);
    // The first verbose line shows reference keys as quoted paths with inner quotes escaped, the
    // host-qualified one as //blade7/root/qkz:..., and &amp; shown as &.
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')),
              ">> deleting CIM_IndicationSubscription.Filter=\"//blade7/root/qkz:CIM_IndicationFilter.Name=\\\"f&1\\\"\","
              "Handler=\"CIM_IndicationHandlerCIMXML.Name=\\\"h\\\"\"");
}

TEST(SubcleanOverCimXml, RefusalAndFailedEnumerationAreReportedAndTheRunGoesOn)
{
    SubscriptionServer server;
    // The refused name is set in exactly the text that served holds, so serve's comparison
    // matches.
    server.refused = instanceName("CIM_IndicationSubscription", "s2");
    server.failingClass = "CIM_ListenerDestinationCIMXML";
    CIMClient client(at(server.responder.port()));
    Outcome outcome = run(client, {"-y"});
    EXPECT_EQ(outcome.status, 1);
    // The refusal comes first, because subscriptions are deleted before destinations are
    // enumerated.
    EXPECT_EQ(outcome.err,
              "subclea: deleteInstance(CIM_IndicationSubscription.Name=\"s2\"): CIM_ERR_ACCESS_DENIED: "
              "Subscription owned by another user\n"
              "subclean: enumerateInstanceNames(CIM_ListenerDestinationCIMXML): CIM_ERR_INVALID_CLASS: "
              "The class does not exist\n");
    std::vector<std::string> expected = server.served;
    // In served, index 4 is the destination: three subscriptions at 0–2 and the handler at 3 come
    // before it.
    expected.erase(expected.begin() + 4);  // the destination
    EXPECT_EQ(server.deleted, expected);
    // Only the refused subscription is left in the store.
    EXPECT_EQ(server.store["CIM_IndicationSubscription"], std::vector<std::string>{server.refused});
}

TEST(SubcleanOverCimXml, DroppedConnectionAndUnauthorizedEndTheRun)
{
    SubscriptionServer dropping;
    dropping.dropAtDeletion = true;
    CIMClient client(at(dropping.responder.port()));
    Outcome outcome = run(client, {"-y"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "subclean: Connection to the CIM server at 127.0.0.1:" +
                               std::to_string(dropping.responder.port()) +
                               " failed: connection closed by the CIM server before the reply was complete\n");
    // The subscriptions' enumeration, then the dropped deletion. The client's failure is not a
    // CIMException, so the run stops there.
    EXPECT_EQ(dropping.responder.requests().size(), 2u);  // one enumeration, one deletion

    SubscriptionServer guarded;
    guarded.unauthorized = true;
    CIMClient refusedClient(at(guarded.responder.port()));
    outcome = run(refusedClient, {"-y"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "subclean: Cannot connect to 127.0.0.1:" + std::to_string(guarded.responder.port()) +
                               ": HTTP 401 Unauthorized (the CIM server asks for credentials)\n");
    // The 401 arrives during connectLocal, so no enumeration follows the single request.
    EXPECT_EQ(guarded.responder.requests().size(), 1u);
}

namespace {

// Spawns the built program with stdout and stderr dup'ed onto pipes and collects both. The status
// stays -1 when the spawn failed or the child did not exit normally.
Outcome runProgram(const std::vector<std::string>& arguments)
{
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return {-1, "", "pipe failed"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<std::string> all = {SUBCLEAN_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawn(&pid, SUBCLEAN_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends so each read sees end of file once the child exits;
    // otherwise drain would wait forever.
    close(outPipe[1]);
    close(errPipe[1]);
    auto drain = [](int fd) {
        std::string text;
        char block[4096];
        for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
            text.append(block, static_cast<size_t>(n));
        close(fd);
        return text;
    };
    // Outputs are small: reading one pipe to its end cannot block the other.
    Outcome outcome{-1, drain(outPipe[0]), drain(errPipe[0])};
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    return outcome;
}

// A successful loopback connect to 5988, the address the program reaches as the connection errors
// show, means a server is there.
bool somethingListensOnTheCimXmlPort()
{
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(5988);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool listening = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return listening;
}

}  // namespace

TEST(SubcleanProgram, WithoutALocalCimXmlServerFailsToConnect)
{
    // With a server listening, the program could connect and delete real subscriptions, so the
    // test skips.
    if (somethingListensOnTheCimXmlPort())
        GTEST_SKIP() << "a server listens on 127.0.0.1:5988";
    Outcome outcome = runProgram({"-y"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "subclean: Cannot connect to 127.0.0.1:5988: Connection refused\n");
}

TEST(SubcleanProgram, UnknownOptionWritesUsage)
{
    Outcome outcome = runProgram({"-x"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // In a real process getopt writes its own "invalid option" line to stderr before the usage
    // line, prefixed with the program path, hence the find.
    EXPECT_NE(outcome.err.find("invalid option -- 'x'\nUsage: subclean [-vy]\n"), std::string::npos) << outcome.err;
}
