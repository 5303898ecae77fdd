// The simulation file: its fields and their carry-over, the corrections of
// counts and location codes, who may ask, and the caps on what is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CapturedLog.h"
#include "QDTSimulate.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"

using QDT::QDTUtil;
using Texts = std::vector<std::string>;
using Numbers = std::vector<int>;

namespace {

// Differs from DefaultPhysloc but has its 23-character length, so a kept code can be told apart
// from one that getEncodingPhyslocArray replaced.
const std::string Code = "01-02-03-04-05-06-07-08";  // 23 characters
const std::string Default = QDTSimulate::DefaultPhysloc;

// A private marker directory for the test, where the simulation file is written.
class SimulationFile : public ::testing::Test {
protected:
    // Points the marker directory at the scratch directory before each test body, so getIndArray
    // looks for QDT.Simulate there and not in the framework's own directory.
    SimulationFile()
    {
        QDTUtil::setMarkerDirectoryForTests(_directory.path());
    }
    // Resets the marker directory setting so no later code reads a directory that goes away with
    // this fixture.
    ~SimulationFile() override { QDTUtil::setMarkerDirectoryForTests(""); }

    std::string path() const { return _directory.path("QDT.Simulate"); }
    bool present() const
    {
        struct stat info;
        // lstat looks at the name itself, so a symbolic link or pipe left in place counts as
        // present.
        return lstat(path().c_str(), &info) == 0;
    }
    void write(const std::string& content, uid_t owner = 0)
    {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before chown; binary mode keeps every byte as written.
        std::ofstream(path(), std::ios::binary) << content;
        // Owner 0 is the default because getIndArray reads only root-owned files; giving a file to
        // root or to another user needs privilege.
        ASSERT_EQ(chown(path().c_str(), owner, 0), 0);
    }

    struct Arrays {
        Texts names;
        Numbers events;
        Numbers counts;
        Texts codes;
    };
    // The arrays as stored, before any correction.
    static Arrays stored()
    {
        // Held as the header asks for direct access; the copies show whether the getters'
        // corrections were written back into the arrays.
        std::lock_guard<std::mutex> lock(QDTSimulate::arrayMutex);
        return {QDTSimulate::indNameArray, QDTSimulate::eventIDArray, QDTSimulate::countArray,
                QDTSimulate::physlocArray};
    }

    CapturedLog log;

private:
    ScratchDirectory _directory{"qdt-simulate"};
};

TEST_F(SimulationFile, OneLineIsReadAndTheFileDeleted)
{
    write("QDT_FanIndication 6 2 " + Code + "\n");
    ASSERT_TRUE(QDTSimulate::getIndArray(log.logger));
    EXPECT_FALSE(present());
    const Arrays arrays = stored();
    EXPECT_EQ(arrays.names, Texts{"QDT_FanIndication"});
    EXPECT_EQ(arrays.events, Numbers{6});
    EXPECT_EQ(arrays.counts, Numbers{2});
    EXPECT_EQ(arrays.codes, Texts{Code});
    EXPECT_EQ(QDTSimulate::getIndNameArray(), Texts{"QDT_FanIndication"});
    EXPECT_EQ(QDTSimulate::getEventIDArray(), Numbers{6});
    // getIndArray appends ":" and "QDTSimulate" to the log source of the logger it is given.
    EXPECT_NE(log.text().find(":QDTSimulate"), std::string::npos) << log.text();

    // The request was served: a second read finds nothing and empties the arrays.
    EXPECT_FALSE(QDTSimulate::getIndArray(log.logger));
    // After a read that found no file, the correcting getters also give empty arrays.
    EXPECT_TRUE(QDTSimulate::getIndNameArray().empty());
    EXPECT_TRUE(QDTSimulate::getCountArray().empty());
    EXPECT_TRUE(QDTSimulate::getEncodingPhyslocArray().empty());
}

TEST_F(SimulationFile, LinesGiveTheirFieldsOrThoseOfTheLineBefore)
{
    struct Case {
        const char* what;
        std::string content;
        Texts names;
        Numbers events;
        Numbers counts;  // as getCountArray gives them
        Texts codes;     // as getEncodingPhyslocArray gives them
    };
    const std::string code22 = Code.substr(1);
    const std::string code24 = Code + "0";
    const std::string other = "FF-FF-FF-FF-FF-FF-FF-FF";
    const Case cases[] = {
        {"counts below 1 become 1",
         "A 1 0 " + Code + "\nB 2 -3 " + Code + "\nC 3 5 " + Code + "\n",
         {"A", "B", "C"}, {1, 2, 3}, {1, 1, 5}, {Code, Code, Code}},
        {"only 23-character codes are kept",
         "A 1 1\nB 2 1 " + code22 + "\nC 3 1 " + Code + "\nD 4 1 " + code24 + "\nE 5 1 abcdefghijklmnopqrstuvw",
         {"A", "B", "C", "D", "E"}, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1},
         {Default, Default, Code, Default, "abcdefghijklmnopqrstuvw"}},
        {"missing fields come from the line before",
         "QDT_FanIndication 6\nQDT_FanIndication 8 3 " + other + "\nQDT_CPUIndication 2\nQDT_MemoryIndication\n",
         {"QDT_FanIndication", "QDT_FanIndication", "QDT_CPUIndication", "QDT_MemoryIndication"},
         {6, 8, 2, 2}, {1, 3, 3, 3}, {Default, other, other, other}},
        {"a field that is not a number keeps it and those after it",
         "A 6 4 " + Code + "\nB x 9 " + other + "\nC 7 y " + other + "\nD 8abc 1 " + other + "\n",
         {"A", "B", "C", "D"}, {6, 6, 7, 8}, {4, 4, 4, 4}, {Code, Code, Code, Code}},
        {"blank lines add nothing; tabs separate; the last line may lack its newline",
         "\nA 1 2 " + Code + "\n\n  \t \r\n\tB\t3\t4\t" + other,
         {"A", "B"}, {1, 3}, {2, 4}, {Code, other}},
        {"a number beyond int is no number",
         "A 5 2\nB 99999999999 3\n",
         {"A", "B"}, {5, 5}, {2, 2}, {Default, Default}},
    };
    // Each case writes a new file over the scratch directory's empty name, since the previous read
    // deleted it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.content);
        ASSERT_TRUE(QDTSimulate::getIndArray(log.logger));
        EXPECT_FALSE(present());
        EXPECT_EQ(QDTSimulate::getIndNameArray(), c.names);
        EXPECT_EQ(QDTSimulate::getEventIDArray(), c.events);
        EXPECT_EQ(QDTSimulate::getCountArray(), c.counts);
        EXPECT_EQ(QDTSimulate::getEncodingPhyslocArray(), c.codes);
        // The corrections stay in the arrays.
        EXPECT_EQ(stored().counts, c.counts);
        EXPECT_EQ(stored().codes, c.codes);
    }
}

TEST_F(SimulationFile, AFileThatHoldsNothingIsDeletedAllTheSame)
{
    // Each content yields no entry, yet removeRead still runs, so the file is gone and the result
    // false.
    for (const char* content : {"", "\n\n", "   \t\n"}) {
        SCOPED_TRACE(std::string("'") + content + "'");
        write(content);
        EXPECT_FALSE(QDTSimulate::getIndArray(log.logger));
        EXPECT_FALSE(present());
        EXPECT_TRUE(QDTSimulate::getIndNameArray().empty());
    }
}

TEST_F(SimulationFile, OnlyARootOwnedRegularFileIsReadAndDeleted)
{
    // What an earlier file left in the arrays is emptied in every case.
    write("A 1 1 " + Code + "\n");
    ASSERT_TRUE(QDTSimulate::getIndArray(log.logger));

    // Any owner other than 0 is refused after fstat, before anything is read.
    write("QDT_FanIndication 6 2 " + Code + "\n", 65534);
    EXPECT_FALSE(QDTSimulate::getIndArray(log.logger));
    EXPECT_TRUE(present()) << "another user's file is left alone";
    EXPECT_TRUE(QDTSimulate::getIndNameArray().empty());
    unlink(path().c_str());

    // A link to a root-owned file is not followed, and neither is deleted.
    const std::string target = path().substr(0, path().rfind('/')) + "/target";
    std::ofstream(target) << "QDT_FanIndication 6 2 " + Code + "\n";
    // O_NOFOLLOW makes the open of the link fail, so neither the link nor its target is read or
    // removed.
    ASSERT_EQ(symlink(target.c_str(), path().c_str()), 0);
    EXPECT_FALSE(QDTSimulate::getIndArray(log.logger));
    EXPECT_TRUE(present());
    EXPECT_EQ(access(target.c_str(), F_OK), 0);
    unlink(path().c_str());

    // Nor is a directory or a pipe of that name.
    ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
    EXPECT_FALSE(QDTSimulate::getIndArray(log.logger));
    EXPECT_TRUE(present());
    unlink(path().c_str());
    // A directory opens read-only, then fails the S_ISREG check.
    ASSERT_EQ(mkdir(path().c_str(), 0700), 0);
    EXPECT_FALSE(QDTSimulate::getIndArray(log.logger));
    rmdir(path().c_str());

    // A missing file gives ENOENT, which is not logged, and the arrays stay empty.
    EXPECT_FALSE(QDTSimulate::getIndArray(log.logger));  // no file at all
    EXPECT_TRUE(QDTSimulate::getIndNameArray().empty());
}

TEST_F(SimulationFile, LinesLineLengthsAndCountsAreCapped)
{
    std::string content;
    // MaxLines + 5 lines, so exactly five are past the cap.
    for (size_t i = 0; i < QDTSimulate::MaxLines + 5; ++i)
        content += "QDT_FanIndication " + std::to_string(i) + " 1 " + Code + "\n";
    write(content);
    ASSERT_TRUE(QDTSimulate::getIndArray(log.logger));
    EXPECT_FALSE(present());
    const Numbers events = QDTSimulate::getEventIDArray();
    ASSERT_EQ(events.size(), QDTSimulate::MaxLines);
    // The first 1000 lines carry events 0 to 999, so the last kept event is 999.
    EXPECT_EQ(events.back(), static_cast<int>(QDTSimulate::MaxLines) - 1);
    EXPECT_NE(log.text().find("has more than 1000 lines; the rest is ignored"), std::string::npos) << log.text();

    // A long line keeps its first 1,024 characters: here the code is cut,
    // and the next line is read as a line of its own.
    const std::string longCode(5000, '7');
    write("QDT_FanIndication 6 5000 " + longCode + "\nQDT_CPUIndication 2 1000\n");
    ASSERT_TRUE(QDTSimulate::getIndArray(log.logger));
    const Arrays arrays = stored();
    EXPECT_EQ(arrays.names, (Texts{"QDT_FanIndication", "QDT_CPUIndication"}));
    EXPECT_EQ(arrays.counts, (Numbers{QDTSimulate::MaxCount, 1000}));
    ASSERT_EQ(arrays.codes.size(), 2u);
    EXPECT_EQ(arrays.codes[0], std::string(QDTSimulate::MaxLineLength - 25, '7'));
    EXPECT_EQ(arrays.codes[1], arrays.codes[0]);
    const std::string text = log.text();
    EXPECT_NE(text.find("line 1 is longer than 1024 characters; the rest of it is ignored"), std::string::npos)
        << text;
    EXPECT_NE(text.find("line 1 asks for 5000 alerts; 1000 are sent"), std::string::npos) << text;
    EXPECT_EQ(text.find("line 2 asks"), std::string::npos) << text;
}

TEST_F(SimulationFile, WithoutALoggerTheFileIsReadAllTheSame)
{
    write("QDT_FanIndication 6 2 " + Code + "\n");
    // The overload without a logger still reads and deletes the file.
    EXPECT_TRUE(QDTSimulate::getIndArray());
    EXPECT_FALSE(present());
}

}  // namespace
