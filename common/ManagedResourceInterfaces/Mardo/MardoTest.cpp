#include "Mardo.h"

#include "FakeVendorLibrary.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The node WWN every load() searches for; twoAdapters gives it only to the second adapter, so a
// successful walk must pass over the first.
const uint8_t MatchingWwn[8] = {0x20, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55};

// Two adapters; the second carries MatchingWwn and an unknown segment (255).
FakeVendorScript twoAdapters()
{
    FakeVendorScript script{};
    script.adapterCount = 2;
    // -1 turns each scripted failure off; the walk cases set one of these to an adapter index to
    // make that call fail there.
    script.nameFailsAt = script.openFailsAt = script.attributesFailAt = -1;
    script.names[0] = "qlogic-port-a";
    script.names[1] = "qlogic-port-b";
    const uint8_t other[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(script.nodeWwn[0], other, 8);
    std::memcpy(script.nodeWwn[1], MatchingWwn, 8);
    script.word[0] = 0xA;
    script.word[1] = 0xB;
    script.bus[0] = 3;
    script.bus[1] = 4;
    script.devfn[0] = 0x10;
    script.devfn[1] = 0x21;
    script.segment[0] = 7;
    // getMardoPCIInfo reports this 255 as 0, while getMardoPCIInfoV2 stores it unchanged (see the
    // segment checks below).
    script.segment[1] = 255;
    return script;
}

// Reads the whole maps text and looks for path as a substring.
bool isMapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream content;
    content << maps.rdbuf();
    return content.str().find(path) != std::string::npos;
}

// The three library directories under a fixture root. A stand-in vendor
// library copied there is also opened by the test, to script it; once the
// test lets go of it, it must leave the process: the loader closes it again
// on every path.
class MardoTest : public ::testing::Test {
protected:
    struct Fake {
        void* handle;
        FakeVendorSetScriptFn setScript;
        FakeVendorCallsFn calls;
    };

    void SetUp() override
    {
        // Parents come before children because mkdir creates one level only.
        for (const char* directory : {"/usr", "/usr/lib", "/usr/lib64", "/lib", "/lib/cim"})
            mkdir((root.path() + directory).c_str(), 0755);
        // Each directory keeps its trailing slash because install joins it to the file name with
        // plain concatenation.
        directories = {root.path("usr/lib/"), root.path("usr/lib64/"), root.path("lib/cim/")};
    }

    void TearDown() override
    {
        gln_getAdapterAttribs = nullptr;
        for (const auto& fake : fakes)
            dlclose(fake.handle);
        // The test's own handles are closed by now, so a copy still mapped can only be held by the
        // code under test.
        for (const auto& path : installed)
            EXPECT_FALSE(isMapped(path)) << path << " is still loaded";
    }

    // Copies a built stand-in into directory index under the vendor's file name.
    Fake install(size_t index, const std::string& file, const char* built = FAKE_VENDOR_LIBRARY)
    {
        std::string path = directories[index] + file;
        {
            std::ifstream source(built, std::ios::binary);
            std::ofstream target(path, std::ios::binary);
            target << source.rdbuf();
        }
        installed.push_back(path);
        // dlopen of the same path hands back the same loaded object, so the script set through
        // this handle is what the code under test sees when it opens the copy.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(nullptr, handle) << dlerror();
        Fake fake{handle, reinterpret_cast<FakeVendorSetScriptFn>(dlsym(handle, "FakeVendor_SetScript")),
                  reinterpret_cast<FakeVendorCallsFn>(dlsym(handle, "FakeVendor_Calls"))};
        fakes.push_back(fake);
        return fake;
    }

    void installGarbage(size_t index, const std::string& file)
    {
        // dlopen fails on this file, so the search has to go on to the next directory.
        std::ofstream(directories[index] + file) << "not a shared object\n";
    }

    // Results start as a sentinel, so a store shows.
    struct Results {
        char adapterName[MardoAdapterNameSize];
        uint32_t word = 0xEEEE;
        uint8_t bus = 0xEE;
        uint8_t devfn = 0xEE;
        uint8_t segment = 0xEE;
        char message[256] = "untouched";
        // Only the numeric outputs are checked; the name and message are compared separately.
        bool untouched() const { return word == 0xEEEE && bus == 0xEE && devfn == 0xEE && segment == 0xEE; }
    };

    int load(Results& results, const char* adapterName = "qlogic QLE2562")
    {
        // Copied into a writable buffer because the lookup writes adapter names back into it.
        snprintf(results.adapterName, sizeof(results.adapterName), "%s", adapterName);
        return getMardoPCIInfoFrom(directories, MatchingWwn, results.adapterName, sizeof(results.adapterName),
                                   &results.word, &results.bus, &results.devfn, &results.segment, results.message,
                                   sizeof(results.message));
    }

    ScratchDirectory root{"mardo-test"};
    std::vector<std::string> directories;
    std::vector<std::string> installed;
    std::vector<Fake> fakes;
};

// The third case shows the choice is case-sensitive: "QLogic" selects bfahbaapi.so, while "qlogic"
// selects libqlsdm.so.
TEST_F(MardoTest, VendorLibraryIsChosenFromTheAdapterNameAndSearchedInOrder)
{
    struct Case {
        const char* adapterName;
        const char* file;
        const char* missing;
    } cases[] = {
        {"qlogic QLE2562", "libqlsdm.so", "unable to load qlsdm"},
        {"Emulex LPe12002", "libemsdm.so", "unable to load emsdm"},
        {"QLogic QLE2562", "bfahbaapi.so", "unable to load bfahbaapi"},
    };
    // Every case has its own file name, so copies from earlier cases in the shared directories do
    // not affect later ones.
    for (const auto& c : cases) {
        Results missing;
        EXPECT_EQ(MardoLibraryNotFound, load(missing, c.adapterName)) << c.adapterName;
        EXPECT_STREQ(c.missing, missing.message);

        // Not a library where the first try looks; the real one where the third does.
        installGarbage(0, c.file);
        Fake fake = install(2, c.file);
        FakeVendorScript script = twoAdapters();
        fake.setScript(&script);
        Results found;
        EXPECT_EQ(MardoSuccess, load(found, c.adapterName)) << c.adapterName;
        EXPECT_STREQ("pass", found.message);
    }
}

// From the root, "usr/lib/" would reach the installed copy, yet the lookup must still report it as
// not found.
TEST_F(MardoTest, OnlyAbsoluteDirectoriesAreSearched)
{
    install(0, "libqlsdm.so");
    char saved[4096];
    ASSERT_NE(nullptr, getcwd(saved, sizeof(saved)));
    ASSERT_EQ(0, chdir(root.path().c_str()));
    directories = {"usr/lib/", "usr/lib"};
    Results results;
    EXPECT_EQ(MardoLibraryNotFound, load(results));
    ASSERT_EQ(0, chdir(saved));
}

TEST_F(MardoTest, MissingEntryPointIsNamed)
{
    // This build lacks GLNFC_OpenAdapter; the empty trace shows no vendor function, not even load,
    // ran before the missing symbol was reported.
    Fake fake = install(1, "libqlsdm.so", FAKE_VENDOR_LIBRARY_WITHOUT_OPEN);
    FakeVendorScript script = twoAdapters();
    fake.setScript(&script);
    Results results;
    EXPECT_EQ(MardoEntryPointMissing, load(results));
    EXPECT_STREQ("unable to dlsym for GLNFC_OpenAdapter", results.message);
    EXPECT_STREQ("", fake.calls());
    EXPECT_TRUE(results.untouched());
}

// One row per result code: edit changes the twoAdapters script, and calls is the exact vendor
// trace expected, with each call tagged by its adapter index or handle.
struct WalkCase {
    const char* what;
    std::function<void(FakeVendorScript&)> edit;
    int result;
    const char* message;
    const char* calls;
};

class MardoWalkTest : public MardoTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MardoWalkTest, EveryResultCodeClosesWhatItOpened)
{
    const WalkCase& c = GetParam();
    Fake fake = install(1, "libqlsdm.so");
    FakeVendorScript script = twoAdapters();
    c.edit(script);
    fake.setScript(&script);

    Results results;
    EXPECT_EQ(c.result, load(results));
    EXPECT_STREQ(c.message, results.message);
    EXPECT_STREQ(c.calls, fake.calls());
    if (c.result == MardoSuccess) {
        EXPECT_EQ(0xBu, results.word);
        EXPECT_EQ(4, results.bus);
        EXPECT_EQ(0x21, results.devfn);
        EXPECT_EQ(0, results.segment) << "an unknown segment (255) reads as 0";
        EXPECT_STREQ("qlogic-port-b", results.adapterName);
    } else {
        EXPECT_TRUE(results.untouched());
    }
}

// In each trace, load is followed by free unless load itself fails, and every adapter that opened
// is closed before the next step. A missing match still walks both adapters, and zero adapters
// calls only count and free.
INSTANTIATE_TEST_SUITE_P(
    ResultCodes, MardoWalkTest,
    ::testing::Values(
        WalkCase{"second adapter matches", [](FakeVendorScript&) {}, MardoSuccess, "pass",
                 "load count name0 open0 attributes10000 close10000 name1 open1 attributes10001 close10001 free"},
        WalkCase{"vendor load fails", [](FakeVendorScript& s) { s.loadStatus = 3; }, MardoLoadLibraryFailed,
                 "fail to load library", "load"},
        WalkCase{"name fails", [](FakeVendorScript& s) { s.nameFailsAt = 1; }, MardoAdapterNameFailed,
                 "fail to get adapter number", "load count name0 open0 attributes10000 close10000 name1 free"},
        WalkCase{"open fails", [](FakeVendorScript& s) { s.openFailsAt = 0; }, MardoOpenAdapterFailed,
                 "fail to open adapter", "load count name0 open0 free"},
        WalkCase{"attributes fail",
                 [](FakeVendorScript& s) {
                     // Fails the first adapter's attributes call with status 7, which the message
                     // reports in hex as 0x7.
                     s.attributesFailAt = 0;
                     s.attributesStatus = 7;
                 },
                 MardoAttributesFailed, "fail to read adapter attribs, adapterHandle 0x10000, retStatus 0x7",
                 "load count name0 open0 attributes10000 close10000 free"},
        WalkCase{"no adapter matches", [](FakeVendorScript& s) { s.nodeWwn[1][7] = 0; }, MardoNoWwnMatch,
                 "could not find WWNN match",
                 "load count name0 open0 attributes10000 close10000 name1 open1 attributes10001 close10001 free"},
        WalkCase{"no adapters", [](FakeVendorScript& s) { s.adapterCount = 0; }, MardoNoWwnMatch,
                 "could not find WWNN match", "load count free"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
        // gtest parameter names allow only letters, digits and underscores, so "open fails"
        // becomes "open_fails".
        std::string name = info.param.what;
        for (char& ch : name)
            ch = isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// An 8-byte name buffer holds 7 of the 300 'q's plus the terminator, and a 12-byte message buffer
// holds "fail to ope", 11 characters.
TEST_F(MardoTest, CallerBuffersBoundWhatTheVendorWrites)
{
    Fake fake = install(0, "libqlsdm.so");
    FakeVendorScript script = twoAdapters();
    const std::string longName(300, 'q');
    // The script keeps only this pointer, so longName must outlive the lookup.
    script.names[0] = longName.c_str();
    fake.setScript(&script);

    char adapterName[8] = "qlogic";
    char message[12];
    uint32_t word = 0;
    uint8_t bus = 0, devfn = 0, segment = 0;
    // The name handed back to the vendor is cut at the HBA API's 255 characters,
    // so the vendor knows no such adapter.
    EXPECT_EQ(MardoOpenAdapterFailed, getMardoPCIInfoFrom(directories, MatchingWwn, adapterName, sizeof(adapterName),
                                                          &word, &bus, &devfn, &segment, message, sizeof(message)));
    EXPECT_STREQ("qqqqqqq", adapterName);
    EXPECT_STREQ("fail to ope", message);
}

TEST_F(MardoTest, IsLibraryMardoBindsTheAttributesCall)
{
    Fake fake = install(1, "libqlsdm.so");
    // The main program's handle, which does not export GLNFC_GetAdapterAttributes2, drives the
    // dlsym failure case.
    void* self = dlopen(nullptr, RTLD_NOW);
    struct Case {
        const char* adapterName;
        const char* libraryPath;
        void* handle;
        int result;
        const char* message;
        int status;
        bool bound;
    } cases[] = {
        {"qlogic QLE2562", "/usr/lib64/libqlsdm.so", fake.handle, 1, "dlsym for GLNFC_GetAdapterAttributes2 success!", 0,
         true},
        {"qlogic QLE2562", "/usr/lib64/libemsdm.so", fake.handle, 0, "untouched", 42, false},
        {"Emulex LPe12002", "/lib/cim/libemsdm.so", nullptr, 1, "libHandle is NULL; cannot dlsym", 1, false},
        {"Brocade 825", "/usr/lib/bfahbaapi.so", self, 1, "unable to dlsym for GLNFC_GetAdapterAttributes2", 1, false},
        {nullptr, nullptr, fake.handle, 0, "untouched", 42, false},
    };
    // Covered cases: a matching path binds the call; a path for another vendor's library returns 0
    // and leaves message and status alone; a null handle still returns 1, with status 1.
    for (const auto& c : cases) {
        // Reset on each case, so the bound check sees only this call.
        gln_getAdapterAttribs = nullptr;
        char message[64] = "untouched";
        int status = 42;
        EXPECT_EQ(c.result, isLibraryMardo(c.adapterName, c.libraryPath, c.handle, message, sizeof(message), &status))
            << c.message;
        EXPECT_STREQ(c.message, message);
        EXPECT_EQ(c.status, status) << c.message;
        EXPECT_EQ(c.bound, gln_getAdapterAttribs != nullptr) << c.message;
    }
    dlclose(self);
}

TEST_F(MardoTest, AttributesOfAnAdapterTheCallerOpened)
{
    Fake fake = install(1, "libqlsdm.so");
    FakeVendorScript script = twoAdapters();
    // Only the first adapter's handle, 0x10000, fails, so reads through 0x10001 succeed.
    script.attributesFailAt = 0;
    script.attributesStatus = 9;
    fake.setScript(&script);
    char message[128] = "untouched";
    uint32_t word = 0xEEEE;
    uint8_t bus = 0xEE, devfn = 0xEE, segment = 0xEE;
    auto read = [&](GlnfcHandle handle, const uint8_t* wwn) {
        return getMardoPCIInfoV2(wwn, &word, &bus, &devfn, &segment, message, sizeof(message), handle);
    };

    // Nothing bound yet.
    EXPECT_EQ(MardoAttributesFailed, read(FAKE_VENDOR_HANDLE_BASE + 1, MatchingWwn));
    // Before isLibraryMardo binds anything, the read fails with -3 without calling the vendor.
    EXPECT_STREQ("GLNFC_GetAdapterAttributes2 is not bound", message);

    int status = -1;
    ASSERT_EQ(1, isLibraryMardo("qlogic", "/usr/lib64/libqlsdm.so", fake.handle, message, sizeof(message), &status));
    ASSERT_EQ(0, status);

    // Another adapter's WWN: nothing stored, still 0.
    EXPECT_EQ(MardoSuccess, read(FAKE_VENDOR_HANDLE_BASE + 1, script.nodeWwn[0]));
    // A read whose WWN does not match still returns 0 and leaves every output at its sentinel.
    EXPECT_EQ(0xEEEEu, word);
    EXPECT_EQ(0xEE, segment);

    EXPECT_EQ(MardoSuccess, read(FAKE_VENDOR_HANDLE_BASE + 1, MatchingWwn));
    EXPECT_STREQ("read adapter attribs Success! handle used is 0x10001", message);
    EXPECT_EQ(0xBu, word);
    EXPECT_EQ(4, bus);
    EXPECT_EQ(0x21, devfn);
    // Unlike getMardoPCIInfo, this call stores the 255 segment as the vendor gave it.
    EXPECT_EQ(255, segment);

    EXPECT_EQ(MardoAttributesFailed, read(FAKE_VENDOR_HANDLE_BASE, MatchingWwn));
    // The vendor's status 9 and the handle both appear in the failure message.
    EXPECT_STREQ("fail to read adapter attribs: handle used is 0x10000: retStatus is 0x9", message);
    // The whole handle reaches the vendor.
    EXPECT_STREQ("attributes10001 attributes10001 attributes10000", fake.calls());
}

} // namespace
