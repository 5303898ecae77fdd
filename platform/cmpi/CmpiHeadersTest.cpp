// The CMPI headers must match the standard's binary interface exactly: a plug-in
// built against them has to load in any conforming object manager.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "CmpiLayoutFacts.h"

namespace {

constexpr size_t P = sizeof(void*);

TEST(CmpiHeaders, TypeCodesAreTheStandardValues)
{
    const struct {
        unsigned actual;
        unsigned expected;
        const char* name;
    } codes[] = {
        {CMPI_null, 0, "null"},           {CMPI_boolean, 2, "boolean"},       {CMPI_char16, 3, "char16"},
        {CMPI_real32, 8, "real32"},       {CMPI_real64, 12, "real64"},        {CMPI_uint8, 0x80, "uint8"},
        {CMPI_uint16, 0x90, "uint16"},    {CMPI_uint32, 0xA0, "uint32"},      {CMPI_uint64, 0xB0, "uint64"},
        {CMPI_sint8, 0xC0, "sint8"},      {CMPI_sint16, 0xD0, "sint16"},      {CMPI_sint32, 0xE0, "sint32"},
        {CMPI_sint64, 0xF0, "sint64"},    {CMPI_instance, 0x1000, "instance"}, {CMPI_ref, 0x1100, "ref"},
        {CMPI_args, 0x1200, "args"},      {CMPI_class, 0x1300, "class"},      {CMPI_filter, 0x1400, "filter"},
        {CMPI_enumeration, 0x1500, "enumeration"}, {CMPI_string, 0x1600, "string"},
        {CMPI_chars, 0x1700, "chars"},    {CMPI_dateTime, 0x1800, "dateTime"}, {CMPI_ptr, 0x1900, "ptr"},
        {CMPI_charsptr, 0x1A00, "charsptr"}, {CMPI_ARRAY, 0x2000, "ARRAY"},   {CMPI_uint16A, 0x2090, "uint16A"},
        {CMPI_stringA, 0x3600, "stringA"}, {CMPI_keyInteger, 0xF0, "keyInteger"},
        {CMPI_nullValue, 0x100, "nullValue"}, {CMPI_keyValue, 0x200, "keyValue"},
        {CMPI_notFound, 0x400, "notFound"}, {CMPI_badValue, 0x8000, "badValue"},
    };
    for (const auto& code : codes)
        EXPECT_EQ(code.actual, code.expected) << code.name;
}

TEST(CmpiHeaders, ReturnCodesAreTheStandardValues)
{
    const struct {
        CMPIrc actual;
        int expected;
    } codes[] = {
        {CMPI_RC_OK, 0},
        {CMPI_RC_ERR_FAILED, 1},
        {CMPI_RC_ERR_ACCESS_DENIED, 2},
        {CMPI_RC_ERR_INVALID_NAMESPACE, 3},
        {CMPI_RC_ERR_INVALID_PARAMETER, 4},
        {CMPI_RC_ERR_INVALID_CLASS, 5},
        {CMPI_RC_ERR_NOT_FOUND, 6},
        {CMPI_RC_ERR_NOT_SUPPORTED, 7},
        {CMPI_RC_ERR_CLASS_HAS_CHILDREN, 8},
        {CMPI_RC_ERR_CLASS_HAS_INSTANCES, 9},
        {CMPI_RC_ERR_INVALID_SUPERCLASS, 10},
        {CMPI_RC_ERR_ALREADY_EXISTS, 11},
        {CMPI_RC_ERR_NO_SUCH_PROPERTY, 12},
        {CMPI_RC_ERR_TYPE_MISMATCH, 13},
        {CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED, 14},
        {CMPI_RC_ERR_INVALID_QUERY, 15},
        {CMPI_RC_ERR_METHOD_NOT_AVAILABLE, 16},
        {CMPI_RC_ERR_METHOD_NOT_FOUND, 17},
        {CMPI_RC_DO_NOT_UNLOAD, 50},
        {CMPI_RC_NEVER_UNLOAD, 51},
        {CMPI_RC_ERR_INVALID_HANDLE, 60},
        {CMPI_RC_ERR_INVALID_DATA_TYPE, 61},
        {CMPI_RC_ERROR_SYSTEM, 100},
        {CMPI_RC_ERROR, 200},
    };
    for (const auto& code : codes)
        EXPECT_EQ(static_cast<int>(code.actual), code.expected);
    EXPECT_EQ(sizeof(CMPIrc), sizeof(int));
}

// Expected layout on x86-64: each table is its fixed header followed by one
// pointer per function, in the standard's order.
std::map<std::string, size_t> standardLayout()
{
    const size_t ft = 8;    // int ftVersion, padded
    const size_t mi = 16;   // ftVersion, miVersion, miName
    const size_t bft = 16;  // capabilities, version, name
    return {
        {"sizeof CMPIValue", 16},
        {"sizeof CMPIData", 24},
        {"sizeof CMPIStatus", 16},
        {"sizeof CMPIBroker", 5 * P},
        {"sizeof CMPIInstance", 2 * P},
        {"sizeof CMPIString", 2 * P},
        {"sizeof CMPIBrokerFT", bft + 18 * P},
        {"sizeof CMPIBrokerEncFT", ft + 20 * P},
        {"sizeof CMPIBrokerExtFT", ft + 20 * P},
        {"sizeof CMPIBrokerMemFT", ft + 14 * P},
        {"sizeof CMPIContextFT", ft + 6 * P},
        {"sizeof CMPIResultFT", ft + 7 * P},
        {"sizeof CMPIErrorFT", ft + 26 * P},
        {"sizeof CMPIInstanceFT", ft + 10 * P},
        {"sizeof CMPIObjectPathFT", ft + 19 * P},
        {"sizeof CMPISelectExpFT", ft + 7 * P},
        {"sizeof CMPISelectCondFT", ft + 4 * P},
        {"sizeof CMPISubCondFT", ft + 5 * P},
        {"sizeof CMPIPredicateFT", ft + 4 * P},
        {"sizeof CMPIArgsFT", ft + 6 * P},
        {"sizeof CMPIStringFT", ft + 3 * P},
        {"sizeof CMPIArrayFT", ft + 6 * P},
        {"sizeof CMPIEnumerationFT", ft + 5 * P},
        {"sizeof CMPIDateTimeFT", ft + 5 * P},
        {"sizeof CMPIInstanceMIFT", mi + 8 * P},
        {"sizeof CMPIAssociationMIFT", mi + 5 * P},
        {"sizeof CMPIMethodMIFT", mi + 2 * P},
        {"sizeof CMPIPropertyMIFT", mi + 4 * P},
        {"sizeof CMPIIndicationMIFT", mi + 7 * P},
        {"CMPIData.value", 8},
        {"CMPIBroker.mft", 4 * P},
        {"CMPIBrokerFT.prepareAttachThread", bft},
        {"CMPIBrokerFT.invokeMethod", bft + 15 * P},
        {"CMPIBrokerEncFT.classPathIsA", ft + 9 * P},
        {"CMPIBrokerEncFT.getMessage2", ft + 19 * P},
        {"CMPIContextFT.addEntry", ft + 5 * P},
        {"CMPIResultFT.returnDone", ft + 5 * P},
        {"CMPIInstanceFT.getObjectPath", ft + 6 * P},
        {"CMPIObjectPathFT.getKey", ft + 9 * P},
        {"CMPIObjectPathFT.toString", ft + 18 * P},
        {"CMPIArgsFT.getArgCount", ft + 5 * P},
        {"CMPIArrayFT.setElementAt", ft + 5 * P},
        {"CMPIDateTimeFT.isInterval", ft + 4 * P},
        {"CMPIInstanceMIFT.cleanup", mi},
        {"CMPIInstanceMIFT.getInstance", mi + 3 * P},
        {"CMPIAssociationMIFT.referenceNames", mi + 4 * P},
        {"CMPIMethodMIFT.invokeMethod", mi + P},
        {"CMPIIndicationMIFT.enableIndications", mi + 5 * P},
    };
}

const CmpiLayoutFact cmpiLayoutFactsCxx[] = {CMPI_LAYOUT_FACTS};

TEST(CmpiHeaders, TablesHaveTheStandardLayoutInCAndCxx)
{
    const auto expected = standardLayout();
    ASSERT_EQ(cmpiLayoutFactCountC, std::size(cmpiLayoutFactsCxx));
    ASSERT_EQ(expected.size(), std::size(cmpiLayoutFactsCxx));
    for (size_t i = 0; i < cmpiLayoutFactCountC; ++i) {
        const auto& c = cmpiLayoutFactsC[i];
        const auto& cxx = cmpiLayoutFactsCxx[i];
        ASSERT_STREQ(c.name, cxx.name);
        auto want = expected.find(c.name);
        ASSERT_NE(want, expected.end()) << c.name;
        EXPECT_EQ(c.value, want->second) << "C: " << c.name;
        EXPECT_EQ(cxx.value, want->second) << "C++: " << c.name;
    }
}

TEST(CmpiHeaders, StubMacroBuildsAPlainCInstanceProvider)
{
    CMPIInstanceMI* mi = CStub_Create_InstanceMI(nullptr, nullptr, nullptr);
    ASSERT_NE(mi, nullptr);
    EXPECT_EQ(mi->ft->ftVersion, 200);
    EXPECT_STREQ(mi->ft->miName, "instanceCStub");
    CMPIStatus st = mi->ft->cleanup(mi, nullptr, 0);
    EXPECT_EQ(st.rc, CMPI_RC_OK);
    st = mi->ft->deleteInstance(mi, nullptr, nullptr, nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NOT_SUPPORTED);
}

}  // namespace
