// The exported enclosure: initial values, texts, the overall status, the
// change mask and the searches between two snapshots.
#include "OrbalEnclosure.h"

#include "CapturedLog.h"
#include "OrbalRecordBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Enclosure = OrbalEnclosure;
using Enclosures = std::vector<OrbalEnclosure>;

// A default enclosure has NoEnclosureBoxNumber and NotDetected in every component. None of the
// NotDetected values is an error or warning case, so its overall status is OK.
TEST(OrbalEnclosure, StartsWithItsInitialValues)
{
    const Enclosure enclosure;
    EXPECT_EQ(enclosure.getEnclosureBoxNumber(), 0xFFFFFFFFu);
    EXPECT_EQ(enclosure.getDriveBays(), 0u);
    EXPECT_EQ(enclosure.getBoxNumber(), 0u);
    EXPECT_EQ(enclosure.getSerialNumber(), "");
    EXPECT_EQ(enclosure.getFanStatus(), fanStatusNotDetected);
    EXPECT_EQ(enclosure.getPowerSupplyStatus(), powerSupplyStatusNotDetected);
    EXPECT_EQ(enclosure.getTempSensorStatus(), tempSensorStatusNotDetected);
    EXPECT_EQ(enclosure.getDuplexLocation(), duplexLocationNone);
    EXPECT_EQ(enclosure.getBackplaneSpeed(), backplaneSpeedOther);
    EXPECT_EQ(enclosure.getOverallStatus(), enclosureStatusOK);
    EXPECT_TRUE(enclosure.getLastAllPhysicalPaths().empty());
}

TEST(OrbalEnclosure, TextsInsideAndOutsideTheirTables)
{
    using E = Enclosure;
    // Each case binds a ToStr function to an int so one loop covers every table. Values just past
    // a table (4, 0x8004, 0x800C, 3, 6) and -1 must read "Unknown". 0 is enclosureStatusUnknown,
    // which has no text row. 0x8003 is a valid fan status but lies outside the power-supply table.
    const struct {
        std::function<const char*(int)> toStr;
        int value;
        const char* text;
    } cases[] = {
        {[](int v) { return E::OverallStatusToStr(EnclosureStatusTypeEnum(v)); }, 2, "OK"},
        {[](int v) { return E::OverallStatusToStr(EnclosureStatusTypeEnum(v)); }, 3, "Degraded"},
        {[](int v) { return E::OverallStatusToStr(EnclosureStatusTypeEnum(v)); }, 6, "Error"},
        {[](int v) { return E::OverallStatusToStr(EnclosureStatusTypeEnum(v)); }, 0, "Unknown"},
        {[](int v) { return E::OverallStatusToStr(EnclosureStatusTypeEnum(v)); }, 4, "Unknown"},
        {[](int v) { return E::FanStatusToStr(EnclosureFanStatusTypeEnum(v)); }, 0x8000, "Not Detected"},
        {[](int v) { return E::FanStatusToStr(EnclosureFanStatusTypeEnum(v)); }, 0x8003, "Failed"},
        {[](int v) { return E::FanStatusToStr(EnclosureFanStatusTypeEnum(v)); }, 0x8004, "Unknown"},
        {[](int v) { return E::PowerSupplyStatusToStr(EnclosurePowerSupplyStatusTypeEnum(v)); }, 0x8005,
         "Non Redundant"},
        {[](int v) { return E::PowerSupplyStatusToStr(EnclosurePowerSupplyStatusTypeEnum(v)); }, 0x8007,
         "Redundant Degraded"},
        {[](int v) { return E::PowerSupplyStatusToStr(EnclosurePowerSupplyStatusTypeEnum(v)); }, 0x8003, "Unknown"},
        {[](int v) { return E::TempSensorStatusToStr(EnclosureTempSensorStatusTypeEnum(v)); }, 0x800A, "Warning"},
        {[](int v) { return E::TempSensorStatusToStr(EnclosureTempSensorStatusTypeEnum(v)); }, 0x800B, "Critical"},
        {[](int v) { return E::TempSensorStatusToStr(EnclosureTempSensorStatusTypeEnum(v)); }, 0x800C, "Unknown"},
        {[](int v) { return E::DuplexLocationToStr(CageDuplexLocationTypeEnum(v)); }, 2, "Duplex Bottom"},
        {[](int v) { return E::DuplexLocationToStr(CageDuplexLocationTypeEnum(v)); }, 3, "Unknown"},
        {[](int v) { return E::BackplaneSpeedToStr(CageBackPlaneSpeedTypeEnum(v)); }, 0, "Other"},
        {[](int v) { return E::BackplaneSpeedToStr(CageBackPlaneSpeedTypeEnum(v)); }, 5, "SAS2"},
        {[](int v) { return E::BackplaneSpeedToStr(CageBackPlaneSpeedTypeEnum(v)); }, 6, "Unknown"},
        {[](int v) { return E::BackplaneSpeedToStr(CageBackPlaneSpeedTypeEnum(v)); }, -1, "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.toStr(c.value), c.text) << c.value;
}

TEST(OrbalEnclosure, OverallStatus)
{
    // Rows three and five pair a critical temperature with a degraded fan or power supply, so
    // Error must outrank Degraded. Row one shows that NonRedundant power alone is not degraded.
    const struct {
        EnclosureFanStatusTypeEnum fan;
        EnclosurePowerSupplyStatusTypeEnum power;
        EnclosureTempSensorStatusTypeEnum temperature;
        EnclosureStatusTypeEnum overall;
    } cases[] = {
        {fanStatusNotDetected, powerSupplyStatusNonRedundant, tempSensorStatusNotDetected, enclosureStatusOK},
        {fanStatusOK, powerSupplyStatusRedundant, tempSensorStatusOK, enclosureStatusOK},
        {fanStatusDegraded, powerSupplyStatusRedundant, tempSensorStatusCritical, enclosureStatusError},
        {fanStatusFailed, powerSupplyStatusRedundant, tempSensorStatusOK, enclosureStatusError},
        {fanStatusOK, powerSupplyStatusRedundantDegraded, tempSensorStatusCritical, enclosureStatusError},
        {fanStatusDegraded, powerSupplyStatusRedundant, tempSensorStatusOK, enclosureStatusDegraded},
        {fanStatusOK, powerSupplyStatusRedundantDegraded, tempSensorStatusOK, enclosureStatusDegraded},
        {fanStatusOK, powerSupplyStatusNotDetected, tempSensorStatusWarning, enclosureStatusDegraded},
    };
    for (const auto& c : cases) {
        Enclosure enclosure;
        enclosure.setFanStatus(c.fan);
        enclosure.setPowerSupplyStatus(c.power);
        enclosure.setTempSensorStatus(c.temperature);
        EXPECT_EQ(enclosure.getOverallStatus(), c.overall) << c.fan << " " << c.power << " " << c.temperature;
    }
}

// Every case compares against the same last vector, box 3 then box 4, and both carry serial "OLD",
// so index 1 proves the match is by box number.
TEST(OrbalEnclosure, CompareMasks)
{
    const struct Case {
        const char* what;
        std::function<void(Enclosure&)> changeCurrent;
        unsigned int mask;
    } cases[] = {
        {"another serial number, model, ports and bays", [](Enclosure& e) {
             e.setSerialNumber("NEW");
             e.setModel("M2");
             e.setOLPorts({"2E"});
             e.setDriveBays(25);
         }, 0},
        {"fans degraded", [](Enclosure& e) { e.setFanStatus(fanStatusDegraded); }, 0x2 | 0x4},
        {"fans OK", [](Enclosure& e) { e.setFanStatus(fanStatusOK); }, 0x4},
        {"power supply", [](Enclosure& e) { e.setPowerSupplyStatus(powerSupplyStatusRedundantDegraded); }, 0x2 | 0x8},
        {"temperature", [](Enclosure& e) { e.setTempSensorStatus(tempSensorStatusCritical); }, 0x2 | 0x10},
        {"box number", [](Enclosure& e) { e.setBoxNumber(2); }, 0x20},
        {"path status only", [](Enclosure& e) { e.setPaths({testPath("1E", 1, pathStatusError), testPath("2E", 1)}); },
         0},
        {"reordered paths", [](Enclosure& e) { e.setPaths({testPath("2E", 1), testPath("1E", 1)}); }, 0x40 | 0x100},
        {"a path to another box", [](Enclosure& e) { e.setPaths({testPath("1E", 1), testPath("2E", 3)}); },
         0x40 | 0x100},
        {"a path fewer", [](Enclosure& e) { e.setPaths({testPath("1E", 1)}); }, 0x40 | 0x100},
    };
    for (const Case& c : cases) {
        // old has paths 1E and 2E to box 1, and current starts as its copy with one change, so
        // each expected mask holds only that change's bits.
        Enclosure old = testEnclosure(4, "OLD");
        old.setPaths({testPath("1E", 1), testPath("2E", 1)});
        const Enclosures last = {testEnclosure(3, "OLD"), old};
        Enclosure current = old;
        c.changeCurrent(current);
        // Starts at 99 so that the check below proves compare wrote it.
        unsigned int index = 99;
        // For example, degraded fans give 0x2|0x4 = 6, fans OK give 0x4 alone because the
        // rolled-up status stays put, and the same two paths reordered give 0x140. A path's status
        // alone changes nothing.
        EXPECT_EQ(current.compare(last, index), c.mask) << c.what;
        EXPECT_EQ(index, 1u) << c.what;
    }

    // Shared by both not-found checks. Neither an empty vector nor one without box 5 may write it,
    // even when the serial numbers match.
    unsigned int index = 77;
    EXPECT_EQ(testEnclosure(5).compare({}, index), Enclosure::NotFound);
    EXPECT_EQ(testEnclosure(5, "OLD").compare({testEnclosure(4, "OLD")}, index), Enclosure::NotFound);
    EXPECT_EQ(index, 77u);
}

TEST(OrbalEnclosure, FindInVectorByEnclosureBoxNumber)
{
    const Enclosures enclosures = {testEnclosure(2, "A"), testEnclosure(7, "B"), testEnclosure(7, "C")};
    // Box 7 appears twice and the first, at position 1, is returned.
    EXPECT_EQ(findEnclosureInVector(7, enclosures), 1);
    EXPECT_EQ(findEnclosureInVector(0, enclosures), -1);
    // The all-ones NoEnclosureBoxNumber is matched like any other value, so default enclosures
    // find each other.
    EXPECT_EQ(findEnclosureInVector(0xFFFFFFFF, {Enclosure()}), 0);
}

TEST(OrbalEnclosure, InVectorBySerialOrByTheFirstInTheSameBox)
{
    // With a serial number: by serial number wherever it sits.
    EXPECT_TRUE(testEnclosure(1, "S")._OLEnclosureInVector({testEnclosure(1, "T"), testEnclosure(9, "S")}));
    // Same box, other serial: false, because a serial number never falls back to the box.
    EXPECT_FALSE(testEnclosure(1, "S")._OLEnclosureInVector({testEnclosure(1, "T", {"1E"})}));

    // Without: the first enclosure in the same box decides by its ports, and
    // later ones are not looked at.
    const Enclosure blank = testEnclosure(3, "", {"1E"});
    // The first box-3 enclosure decides by its ports even though it has a serial number of its
    // own.
    EXPECT_TRUE(blank._OLEnclosureInVector({testEnclosure(2, "", {"1E"}), testEnclosure(3, "X", {"1E"})}));
    // The first box-3 entry has other ports, so the matching second entry is never reached.
    EXPECT_FALSE(blank._OLEnclosureInVector({testEnclosure(3, "", {"2E"}), testEnclosure(3, "", {"1E"})}));
    // Ports compare as whole lists, so a superset is no match.
    EXPECT_FALSE(blank._OLEnclosureInVector({testEnclosure(3, "", {"1E", "2E"})}));
    EXPECT_FALSE(blank._OLEnclosureInVector({testEnclosure(4, "", {"1E"})}));
    EXPECT_FALSE(blank._OLEnclosureInVector({}));
}

TEST(OrbalEnclosure, NewAndRemovedEnclosures)
{
    // Trace: current 5 "A" is found by serial despite its new box. Current box 2 without a serial
    // meets last's box 2 with ports 1E rather than 2E, so it is new. 3 "C" has no match. New is
    // therefore 2 and 3, and removed is 1 "B" and last's box 2.
    const Enclosures last = {testEnclosure(0, "A"), testEnclosure(1, "B"), testEnclosure(2, "", {"1E"})};
    const Enclosures current = {testEnclosure(5, "A"), testEnclosure(2, "", {"2E"}), testEnclosure(3, "C")};
    EXPECT_EQ(boxesOf(findNewOLEnclosures(last, current)), (std::vector<unsigned int>{2, 3}));
    EXPECT_EQ(boxesOf(findRemovedOLEnclosures(last, current)), (std::vector<unsigned int>{1, 2}));

    // Against an empty vector every enclosure counts, in its own order; a vector against itself
    // gives none.
    EXPECT_EQ(boxesOf(findNewOLEnclosures({}, current)), boxesOf(current));
    EXPECT_EQ(boxesOf(findRemovedOLEnclosures(last, {})), boxesOf(last));
    EXPECT_TRUE(findNewOLEnclosures(current, current).empty());
    EXPECT_TRUE(findRemovedOLEnclosures(current, current).empty());
}

TEST(OrbalEnclosure, CopiesKeepEveryValueAndLogUnderTheirSource)
{
    CapturedLog log;
    // The source set here must come back with ":OrbalEnclosure" appended.
    log.logger.setLogSource("Test");
    {
        Enclosure enclosure(log.logger);
        enclosure.setEnclosureBoxNumber(6);
        // Last paths set through the locked member must survive the default copy constructor.
        enclosure.setLastAllPhysicalPaths({testPath("1E", 2)});
        const Enclosure copy(enclosure);
        EXPECT_EQ(copy.getEnclosureBoxNumber(), 6u);
        EXPECT_EQ(pathsToUserStr(copy.getLastAllPhysicalPaths(), -1), "Port: 1E Box: 2");
    }
    // Read after the block has ended, so the destructor's line is already in the text.
    const std::string text = log.text();
    EXPECT_NE(text.find("Test:OrbalEnclosure"), std::string::npos) << text;
    EXPECT_NE(text.find("cxtor()"), std::string::npos) << text;
    EXPECT_NE(text.find("dxtor()"), std::string::npos) << text;
}

}  // namespace
