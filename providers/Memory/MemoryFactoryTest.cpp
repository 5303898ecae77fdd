// The instance factory's boards and sockets over records built in memory:
// board numbers, the socket fallback numbers, elements sharing a location
// code, empty sockets and sockets without a location.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "CmpiManagedInstanceCollection.h"
#include "DegradedElements.h"
#include "MemoryInstanceFactory.h"
#include "MemoryMRA.h"
#include "MemoryTestSupport.h"
#include "SystemAdapters.h"

using namespace CmpiCpp;
using namespace QDT;
using namespace MemoryTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Collects each delivered path as the text describe gives, in delivery order, so a test can
// compare whole paths.
struct PathSink : CmpiObjectPathResult {
    std::vector<std::string> paths;
    void deliver(const CmpiObjectPath& path) override { paths.push_back(describe(path)); }
};

// Turns a code's text into the physloc_t the records hold.
physloc_t code(const char* text)
{
    physloc_t out;
    BMC_str_to_physloc(text, &out);
    return out;
}

// The socket's only code is set through setSlotPhysLoc. The empty-socket test passes capacity 0
// and expects no module; the other tests pass a nonzero capacity and expect one.
MemoryMRAMemModuleSlotObject socketAt(const char* socketCode, unsigned long capacity)
{
    MemoryMRAMemModuleSlotObject socket;
    socket.setSlotPhysLoc(code(socketCode));
    socket.setCapacity(capacity);
    return socket;
}

// The order of the sockets is their position on the board, and each socket wants that position as
// its number.
MemoryMRAMemBoardSlotObject boardAt(const char* slotCode, std::vector<MemoryMRAMemModuleSlotObject> sockets = {})
{
    MemoryMRAMemBoardSlotObject board;
    board.setSlotPhysLoc(code(slotCode));
    board.sockets = std::move(sockets);
    return board;
}

// A computer-system adapter that answers only what the chassis choice asks:
// whether the server is a Talvoren, and the blade numbers it lists.
template <bool Talvoren>
class ServerWithBlade3 : public ComputerSystemMRA {
public:
    // Its base gets a null argument; the build is served only by the overrides below.
    ServerWithBlade3() : ComputerSystemMRA(nullptr) {}
    // The platform query reads isTalvoren from the first record and gets set_isTalvoren's return
    // as its status. The other int calls all return 1.
    int getFirstData(bool, ComputerSystemMRADataObject& data) override { return data.set_isTalvoren(Talvoren); }
    int getNextData(bool, ComputerSystemMRADataObject&) override { return 1; }
    int commitSet(ComputerSystemMRADataObject&) override { return 1; }
    int getFirstChassisData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    int getNextChassisData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    int getFirstBladeData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    int getNextBladeData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    // Blade 3 is the only listed blade, so only a code whose blade byte is 3 can move the chassis
    // choice.
    void getComputerSystemChassisBladeNumArray(std::vector<unsigned int>& numbers) override { numbers = {3}; }

    static ComputerSystemMRA* make(Logger&) { return new ServerWithBlade3; }
};

class MemoryFactory : public MemoryTest {
protected:
    // The blade-model flag and the adapter factories are global, so they are reset here; otherwise
    // a case that sets them would leak into later tests.
    ~MemoryFactory() override
    {
        gIs_VQ212e_VQ214e = false;
        SystemAdapters::setFactoriesForTests(nullptr, nullptr);
    }

    void build()
    {
        // Clearing first lets one test rebuild for each case from the records it has just set.
        // Without it, the instances of earlier cases would be enumerated too.
        collection.clear();
        MemoryInstanceFactory(log.logger, records, collection).build();
    }

    std::vector<std::string> names(const char* className)
    {
        PathSink sink;
        // Enumerates the class's instance names in the provider's namespace, in the collection's
        // order.
        collection.enumInstanceNames(sink, context, makeCmpiObjectPath(broker, "root/qkz", className));
        return sink.paths;
    }

    // The value of one key of each of the class's paths, in enumeration order.
    std::vector<std::string> keyValues(const char* className, const char* key)
    {
        struct KeySink : CmpiObjectPathResult {
            const char* key;
            std::vector<std::string> values;
            void deliver(const CmpiObjectPath& path) override { values.push_back(path.getKey(key).str()); }
        } sink;
        sink.key = key;
        collection.enumInstanceNames(sink, context, makeCmpiObjectPath(broker, "root/qkz", className));
        return sink.values;
    }

    // Each test sets these before build; the factory reads them only when build runs.
    MemoryRecords records;
    CmpiManagedInstanceCollection collection{log.logger};
};

TEST_F(MemoryFactory, BoardNumbersFromTheSlotCode)
{
    // Without a BMC session the location items are missing, so the tags show the board numbers.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    // Board numbers are byte 3 + 10 × byte 4 + 100 × byte 7, with a byte of 255 counting as 0.
    // 7A-FF-FF-00-02-FF-FF-FF gives 0 + 20 + 0 = 20, or 0 on the blade model, which drops byte 4.
    // 7A-FF-FF-01-FF-FF-FF-01 gives 1 + 0 + 100 = 101.
    const struct {
        const char* slotCode;
        bool bladeModel;
        const char* tag;
    } cases[] = {
        {"7A-FF-FF-00-02-FF-FF-FF", false, "QKZ:QDT_MemoryBoard:20"},
        {"7A-FF-FF-00-02-FF-FF-FF", true, "QKZ:QDT_MemoryBoard:0"},
        {"7A-FF-FF-01-FF-FF-FF-01", false, "QKZ:QDT_MemoryBoard:101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slotCode);
        // The flag is global; the fixture's destructor clears it after the last case.
        gIs_VQ212e_VQ214e = c.bladeModel;
        records.boards = {boardAt(c.slotCode)};
        build();
        EXPECT_THAT(names("QDT_MemoryBoard"),
                    ElementsAre("QDT_MemoryBoard(CreationClassName=QDT_MemoryBoard,Tag=" + std::string(c.tag) + ")"));
    }
}

TEST_F(MemoryFactory, EmptySocketHasItsSlotAndLocationButNoModule)
{
    // Capacity 0 leaves the socket empty. Its slot, location and their links are built, but no
    // module and nothing that links to one, and the build does not stop, so no "catch" is logged.
    records.boards = {boardAt("7A-FF-FF-01-FF-FF-FF-FF", {socketAt("79-FF-03-01-FF-FF-FF-FF", 0)})};
    build();
    EXPECT_EQ(names("QDT_MemoryModuleSlot").size(), 1u);
    EXPECT_EQ(names("QDT_MemoryModuleSlotLocation").size(), 1u);
    EXPECT_EQ(names("QDT_MemoryModuleSlotElementLocation").size(), 1u);
    EXPECT_EQ(names("QDT_MemoryModuleSlotOnBoard").size(), 1u);
    for (const char* className : {"QDT_MemoryModule", "QDT_MemoryModuleInSlot", "QDT_SystemMemoryModule"})
        EXPECT_THAT(names(className), IsEmpty()) << className;
    EXPECT_THAT(log.text(), ::testing::Not(HasSubstr("catch")));
}

TEST_F(MemoryFactory, SocketWithoutLocationStopsTheBuildKeepingWhatCameBefore)
{
    MemoryMRAMemModuleSlotObject unplaced;
    unplaced.setCapacity(4096);
    // The second socket has a capacity but no code, so adding it throws. The build logs the status
    // and stops: it keeps the first board and its first socket and never reaches the second board.
    records.boards = {boardAt("7A-FF-FF-01-FF-FF-FF-FF", {socketAt("79-FF-03-01-FF-FF-FF-FF", 4096), unplaced}),
                      boardAt("7A-FF-FF-02-FF-FF-FF-FF")};
    build();
    // Only one of each exists, because the second board and the unplaced socket's module came
    // after the throw.
    EXPECT_EQ(names("QDT_MemoryBoard").size(), 1u);
    EXPECT_EQ(names("QDT_MemoryModule").size(), 1u);
    EXPECT_EQ(names("QDT_MemoryModuleSlot").size(), 1u);
    EXPECT_THAT(log.text(), HasSubstr("catch memory exception: QDTMemoryProvider: MemoryModuleSlot MRA failed to "
                                      "return physical location!"));
}

TEST_F(MemoryFactory, SocketsOfTwoBoardsWithoutBmcGetDistinctTags)
{
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    for (const char board : {'1', '2'}) {
        std::vector<MemoryMRAMemModuleSlotObject> sockets;
        // Each board's sockets want positions 0 to 3. The second board finds them taken, so its
        // four sockets take the lowest free numbers, 4 to 7.
        for (const char socket : {'0', '1', '2', '3'}) {
            const std::string socketCode = std::string("79-FF-0") + socket + "-0" + board + "-FF-FF-FF-FF";
            sockets.push_back(socketAt(socketCode.c_str(), 1024));
        }
        records.boards.push_back(boardAt((std::string("7A-FF-FF-0") + board + "-FF-FF-FF-FF").c_str(), sockets));
    }
    build();
    for (const char* className : {"QDT_MemoryModule", "QDT_MemoryModuleSlot", "QDT_MemoryModuleSlotLocation"}) {
        const std::vector<std::string> found = names(className);
        // A set drops duplicates, so its size counts the distinct names.
        EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), 8u) << className;
    }
    EXPECT_EQ(names("QDT_MemoryModuleInSlot").size(), 8u);
    // Two boards and eight populated modules are members of the one collection.
    EXPECT_EQ(names("QDT_MemberOfMemoryCollection").size(), 10u);
}

// With the BMC's location items, elements of one class that would share a
// location code's key are keyed by class and index instead, as elements
// without a code are; the others keep the key their code gives. Firmware that
// cannot number its boards and DIMMs puts every one of them on one code.
TEST_F(MemoryFactory, ElementsSharingALocationCodeAreKeyedByTheirIndex)
{
    // Four copies of one socket on one code, so every socket and module key falls back to a
    // number.
    const std::vector<MemoryMRAMemModuleSlotObject> fourOnOneCode(4, socketAt("79-FF-00-00-FF-FF-FF-FF", 1024));
    const MemoryMRAMemBoardSlotObject boardOnThatCode = boardAt("7A-FF-FF-00-FF-FF-FF-FF", fourOnOneCode);
    // Board `b` of cabinet 1 (number 100 + b) with one module in socket 0.
    auto inCabinet1 = [](char b) {
        return boardAt((std::string("7A-FF-FF-0") + b + "-FF-FF-FF-01").c_str(),
                       {socketAt((std::string("79-FF-00-0") + b + "-FF-FF-FF-01").c_str(), 1024)});
    };
    // A board with one module, on the given codes; without a board code, a board that reports none.
    auto oneModule = [](const char* boardCode, const char* socketCode) {
        MemoryMRAMemBoardSlotObject board = boardCode ? boardAt(boardCode) : MemoryMRAMemBoardSlotObject();
        board.sockets = {socketAt(socketCode, 1024)};
        return board;
    };
    // A code of kind 7 with only the board byte set: its key is that bare number.
    const char* const boardReading0 = "7A-FF-FF-00-FF-FF-FF-FF";
    const char* const boardReading1 = "7A-FF-FF-01-FF-FF-FF-FF";
    // Second case: the two boards on one code are keyed by number. The first takes its wanted 102;
    // the second finds 102 taken and takes the lowest free number, 0. Every socket wants position
    // 0, which board 1's socket takes with its own key. The two shared sockets take 1 and 2, and
    // board 4's socket, keyed by its code, takes 3.
    const struct {
        const char* records;
        std::vector<MemoryMRAMemBoardSlotObject> boards;
        // What follows "QKZ:<class>:" in the keys of the boards' and the sockets' classes.
        std::vector<std::string> boardKeys, socketKeys;
    } cases[] = {
        {"every board and socket on one code",
         {boardOnThatCode, boardOnThatCode},
         {"0", "1"},
         {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"two of four boards, and their sockets, on one code",
         {inCabinet1('1'), inCabinet1('2'), inCabinet1('2'), inCabinet1('4')},
         {"1-1", "102", "0", "1-4"},
         {"1-1-00", "1", "2", "1-4-00"}},
        {"every code its own",
         {inCabinet1('1'), inCabinet1('2'), inCabinet1('3'), inCabinet1('4')},
         {"1-1", "1-2", "1-3", "1-4"},
         {"1-1-00", "1-2-00", "1-3-00", "1-4-00"}},
        // An element keyed by its number takes none that another's own code reads as.
        {"two boards on one code, then one whose own code reads as the second's number",
         {oneModule(boardReading0, "79-FF-00-01-FF-FF-FF-01"), oneModule(boardReading0, "79-FF-00-02-FF-FF-FF-01"),
          oneModule(boardReading1, "79-FF-00-03-FF-FF-FF-01")},
         {"0", "2", "1"},
         {"1-1-00", "1-2-00", "1-3-00"}},
        {"two boards on one code, then one whose own code reads as the number free before it",
         {oneModule(boardReading1, "79-FF-00-01-FF-FF-FF-01"), oneModule(boardReading1, "79-FF-00-02-FF-FF-FF-01"),
          oneModule(boardReading0, "79-FF-00-03-FF-FF-FF-01")},
         {"1", "2", "0"},
         {"1-1-00", "1-2-00", "1-3-00"}},
        {"a board without a code beside one whose code reads 0",
         {oneModule(nullptr, "79-FF-00-01-FF-FF-FF-01"), oneModule(boardReading0, "79-FF-00-02-FF-FF-FF-01")},
         {"1", "0"},
         {"1-1-00", "1-2-00"}},
        {"two sockets on one code, then one whose own code reads as the second's number",
         {boardAt("7A-FF-FF-01-FF-FF-FF-01", {socketAt("79-FF-FF-00-FF-FF-FF-FF", 1024),
                                               socketAt("79-FF-FF-00-FF-FF-FF-FF", 1024),
                                               socketAt("79-FF-FF-01-FF-FF-FF-FF", 1024)})},
         {"1-1"},
         {"0", "2", "1"}},
    };
    // A slot, its location and its board or module take one number, so the three classes of each
    // kind expect the same suffixes.
    const struct {
        const char* className;
        const char* key;
        bool ofSockets;
    } keyedClasses[] = {
        {"QDT_MemoryBoard", "Tag", false},
        {"QDT_MemoryBoardSlot", "Tag", false},
        {"QDT_MemoryBoardSlotLocation", "Name", false},
        {"QDT_MemoryModule", "Tag", true},
        {"QDT_MemoryModuleSlot", "Tag", true},
        {"QDT_MemoryModuleSlotLocation", "Name", true},
    };
    // Fourth case: board 3's key reads 1, and that number is held before any number is taken.
    // Board 1 takes its wanted 0. Board 2 finds 0 taken and 1 held for its number-keyed classes,
    // so it takes 2. Board 3, keyed by its own code, takes 1. The last case works the same way for
    // sockets: 0, then 2, then 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        records.boards = c.boards;
        build();
        for (const auto& k : keyedClasses) {
            std::vector<std::string> expected;
            for (const std::string& suffix : k.ofSockets ? c.socketKeys : c.boardKeys)
                expected.push_back("QKZ:" + std::string(k.className) + ":" + suffix);
            EXPECT_THAT(keyValues(k.className, k.key), ElementsAreArray(expected)) << k.className;
        }
        // Every socket here is populated, so the module count equals the socket count.
        const size_t boards = c.boardKeys.size(), sockets = c.socketKeys.size();
        const struct {
            const char* className;
            size_t count;
        } associations[] = {
            {"QDT_MemoryBoardInSlot", boards},
            {"QDT_MemoryBoardSlotElementLocation", boards},
            {"QDT_MemoryModuleInSlot", sockets},
            {"QDT_MemoryModuleSlotOnBoard", sockets},
            {"QDT_MemoryModuleSlotElementLocation", sockets},
            {"QDT_MemberOfMemoryCollection", boards + sockets},
        };
        for (const auto& a : associations) {
            const std::vector<std::string> found = names(a.className);
            EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), a.count) << a.className;
        }
        // An alert's mark follows its own element from one build to the next.
        std::set<std::string> identities;
        // The count checks that each board and module, including those keyed by number, has its
        // own identity.
        Memory::forEachModuleAndBoard(collection, [&identities](auto& element) { identities.insert(element.identity()); });
        EXPECT_EQ(identities.size(), boards + sockets);
    }
}

// On a Talvoren whose computer system lists blade 3, a board with blade byte
// 3 and every later board and module, until another listed blade, belong to
// chassis 3; those before, and every one elsewhere, to chassis 1.
TEST_F(MemoryFactory, TalvorenBladeElementsBelongToTheirBladesChassis)
{
    // Only the second board's codes carry blade byte 3. The third board's blade byte is 255, which
    // is not listed, so the chassis chosen at the second board carries over to it.
    records.boards = {
        boardAt("7A-FF-FF-01-FF-FF-FF-FF", {socketAt("79-FF-00-01-FF-FF-FF-FF", 1024)}),
        boardAt("7A-FF-FF-02-03-FF-FF-FF", {socketAt("79-FF-00-02-03-FF-FF-FF", 1024)}),
        boardAt("7A-FF-FF-04-FF-FF-FF-FF", {socketAt("79-FF-00-04-FF-FF-FF-FF", 1024)}),
    };
    const struct {
        const char* server;
        SystemAdapters::ComputerSystemFactory factory;
        std::vector<const char*> chassisOfEachBoard;
    } cases[] = {
        {"Talvoren listing blade 3", ServerWithBlade3<true>::make, {"1", "3", "3"}},
        {"another server listing blade 3", ServerWithBlade3<false>::make, {"1", "1", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        // Each case replaces the factory before its build; the fixture's destructor removes it
        // after the test.
        SystemAdapters::setFactoriesForTests(c.factory, nullptr);
        build();
        for (const char* className : {"QDT_SystemMemoryBoard", "QDT_SystemMemoryBoardSlot", "QDT_SystemMemoryModule"}) {
            const std::vector<std::string> found = names(className);
            // Every board byte here is other than 255, so each board also gets a system-board-slot
            // link, and each class has one entry per board.
            ASSERT_EQ(found.size(), c.chassisOfEachBoard.size()) << className;
            for (size_t board = 0; board < found.size(); ++board)
                EXPECT_THAT(found[board], HasSubstr("QDT_ComputerSystemChassis(CreationClassName=QDT_ComputerSystemChassis,"
                                                    "Tag=" + std::string(c.chassisOfEachBoard[board]) + ")"))
                    << className << " of board " << board;
        }
    }
}

}  // namespace
