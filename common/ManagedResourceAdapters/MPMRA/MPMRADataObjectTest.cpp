/*
 * Checks the data object's getter contract. A new object is checked field by field for which
 * getters answer 1 and leave the caller's value untouched. Each processor kind, plus integers that
 * name none, is checked against the product and family names. A copied record and the three
 * setters are checked to come back through the getters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "MPMRADataObject.h"

namespace {

using TextGetter = int (MPMRADataObject::*)(std::string&) const;

TEST(MPMRADataObject, NewObjectAnswersNoneWhereNothingIsKnown)
{
    CapturedLog log;
    MPMRADataObject data(log.logger);

    // Each case pairs a text getter with the result it must give on a default mpData; that result
    // also decides whether the "before" text must survive.
    struct Case {
        const char* name;
        TextGetter getter;
        int result;
    } texts[] = {
        {"URL", &MPMRADataObject::getMPURL, 1},
        {"host name", &MPMRADataObject::getMPHostName, 1},
        {"IPv4", &MPMRADataObject::getMPIPv4Addr, 1},
        {"mask", &MPMRADataObject::getMPIPv4SubnetMask, 1},
        {"gateway", &MPMRADataObject::getMPIPv4GatewayAddr, 1},
        {"IPv6", &MPMRADataObject::getMPIPv6Addr, 1},
        {"IPv6 gateway", &MPMRADataObject::getMPIPv6GatewayAddr, 1},
        {"MAC", &MPMRADataObject::getMPPermanentAddr, 1},
        {"licence key", &MPMRADataObject::getMPLicenseKey, 1},
        {"UID", &MPMRADataObject::getMPUID, 0},
        {"firmware", &MPMRADataObject::getMPFWVer, 0},
    };
    for (const Case& c : texts) {
        std::string value = "before";
        EXPECT_EQ((data.*c.getter)(value), c.result) << c.name;
        // A getter answering 0 writes the default empty field, turning "before" into "". A getter
        // answering 1 must leave "before" in place.
        EXPECT_EQ(value, c.result ? "before" : "") << c.name;
    }

    // The sentinels 7 and 9 show that a zero date and a zero prefix length answer 1 without
    // touching the out-parameter.
    long date = 7;
    EXPECT_EQ(data.getMPDate(date), 1);
    EXPECT_EQ(date, 7);
    unsigned short prefix = 9;
    EXPECT_EQ(data.getMPIPv6SubnetPrefixLength(prefix), 1);
    EXPECT_EQ(prefix, 9);
    // The type always answers, replacing the Pym sentinel with the default mpTypeUnknown. That
    // kind has no table row, so the product name below comes back as "Unknown" with result 1.
    mpTypeEnum kind = mpTypePym;
    EXPECT_EQ(data.getMPType(kind), 0);
    EXPECT_EQ(kind, mpTypeUnknown);
    std::string name;
    EXPECT_EQ(data.getMPProductName(name), 1);
    EXPECT_EQ(name, "Unknown");
    mpEnabledEnum enabled = mpEnabled;
    EXPECT_EQ(data.getMPEnabled(enabled), 0);
    EXPECT_EQ(enabled, mpEnabledUnset);
    unsigned int hardware = 5;
    EXPECT_EQ(data.getMPHWVer(hardware), 0);
    EXPECT_EQ(hardware, 0u);

    // Shows the constructor's info line carries the log source appended in the constructor.
    EXPECT_NE(log.text().find("[:MPMRADataObject][Info] cxtor()"), std::string::npos);
}

TEST(MPMRADataObject, KindTableNamesProductAndFirmwareFamily)
{
    // Kinds are raw integers cast to mpTypeEnum. This covers 0, -1 and 12, which lie outside the
    // table, and 10, a gap between rows; all four must give "Unknown" with 1 for both names.
    struct Case {
        int kind;
        int result;
        const char* product;
        const char* family;
    } cases[] = {
        {1, 0, "Other", "Other"},
        {2, 0, "PCI Board-Tessarin Vesperel Edition II (TVE II)", "TQ6"},
        {3, 0, "Pym Console (Pym)", "TQ5"},
        {4, 0, "Pym Console 2 (Pym 2)", "TQ7"},
        {5, 0, "Corvane Management Processor", "MP"},
        {6, 0, "Corvane Pym Console (Pym)", "Pym"},
        {7, 0, "Corvane Pym Console 2 (Pym 2)", "Pym2"},
        {8, 0, "Vesperel 100 (VL100)", "Vesperel 100 (VL100)"},
        {9, 0, "Pym Console 3 (Pym 3)", "TQ9"},
        {10, 1, "Unknown", "Unknown"},
        {11, 0, "Pym Console 4 (Pym 4)", "TQ10"},
        {12, 1, "Unknown", "Unknown"},
        {0, 1, "Unknown", "Unknown"},
        {-1, 1, "Unknown", "Unknown"},
    };
    CapturedLog log;
    MPMRADataObject data(log.logger);
    for (const Case& c : cases) {
        // A fresh record for each case, so only mpType differs between cases.
        mpData record;
        record.mpType = static_cast<mpTypeEnum>(c.kind);
        data.setMPData(record);
        std::string product, family;
        EXPECT_EQ(data.getMPProductName(product), c.result) << c.kind;
        EXPECT_EQ(data.getMPFirmwareFamily(family), c.result) << c.kind;
        EXPECT_EQ(product, c.product) << c.kind;
        EXPECT_EQ(family, c.family) << c.kind;
    }
}

TEST(MPMRADataObject, RecordIsCopiedWholeAndOnlyZeroDateMeansNone)
{
    CapturedLog log;
    MPMRADataObject data(log.logger);
    mpData record;
    record.mpProtocols = {mpProtoEnum(0), mpProtoEnum(2)};
    record.mpDate = -1;  // a date that could not be converted is still a date
    record.mpURL = "https://10.2.3.4";
    record.mpLicenseKey = "ABCDE";
    record.mpIPv6SubnetPrefixLength = 64;
    data.setMPData(record);

    // Starting at 0 shows the -1 was really written, not left over.
    long date = 0;
    EXPECT_EQ(data.getMPDate(date), 0);
    EXPECT_EQ(date, -1);
    std::vector<mpProtoEnum> protocols;
    EXPECT_EQ(data.getMPProtocols(protocols), 0);
    EXPECT_EQ(protocols, record.mpProtocols);
    std::string text;
    EXPECT_EQ(data.getMPURL(text), 0);
    EXPECT_EQ(text, "https://10.2.3.4");
    EXPECT_EQ(data.getMPLicenseKey(text), 0);
    EXPECT_EQ(text, "ABCDE");
    unsigned short prefix = 0;
    EXPECT_EQ(data.getMPIPv6SubnetPrefixLength(prefix), 0);
    EXPECT_EQ(prefix, 64);

    // An empty protocol list empties the caller's list.
    record = mpData();
    // A default record clears the fields set above before the setters are checked on their own.
    data.setMPData(record);
    EXPECT_EQ(data.getMPProtocols(protocols), 0);
    EXPECT_TRUE(protocols.empty());

    // Each setter returns 0 and changes only its own field, which the getters below read back.
    EXPECT_EQ(data.setMPNICCondition(mpNICFailed), 0);
    EXPECT_EQ(data.setMPFWVer("2.10"), 0);
    EXPECT_EQ(data.setMPDate(1234), 0);
    mpNICCondEnum condition = mpNICUnknown;
    data.getMPNICCondition(condition);
    EXPECT_EQ(condition, mpNICFailed);
    data.getMPFWVer(text);
    EXPECT_EQ(text, "2.10");
    data.getMPDate(date);
    EXPECT_EQ(date, 1234);
}

}  // namespace
