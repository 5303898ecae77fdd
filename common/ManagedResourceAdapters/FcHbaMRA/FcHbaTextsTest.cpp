/*
 * Checks cleanStr case by case, check_value on the null location and on one changed byte, and the
 * serial number helpers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FcHbaMRA.h"

namespace {

// cleanStr writes into its argument, so the text first goes into a writable, terminated buffer.
std::string cleaned(std::string text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return cleanStr(buffer.data());
}

TEST(FcHbaTexts, CleanStr)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ABC123   ", "ABC123"},
        {"two  words", "two words"},
        {"   ", " "},
        {" ", " "},
        {"serial~", "serial"},
        {"a~b c", "a~b c"},
        {"  lead", " lead"},
        {"pad\t\n\x01", "pad"},
        {"x \x80\xff", "x"},
        {"x}", "x}"},
        {"!", "!"},
        {"~", "~"},  // the first character always stays
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(cleaned(text), expected) << "\"" << text << "\"";
    // A null pointer comes back unchanged.
    EXPECT_EQ(cleanStr(nullptr), nullptr);
}

TEST(FcHbaTexts, CheckValueTellsTheNullLocation)
{
    physloc_t location = BMC_physloc_NULL;
    EXPECT_TRUE(check_value(&location));
    // memcmp covers every byte, so changing any one of them makes the check fail.
    location.byte[2] = 3;
    EXPECT_FALSE(check_value(&location));
}

TEST(FcHbaTexts, SerialNumberHelpers)
{
    EXPECT_TRUE(isSameSerialNumExist({"A", "B", "A"}));
    // Serial numbers compare case-sensitively: "A" and "a" differ.
    EXPECT_FALSE(isSameSerialNumExist({"A", "a", "B"}));
    EXPECT_FALSE(isSameSerialNumExist({}));
    // Its own contract: any equal pair counts.
    EXPECT_TRUE(isSameSerialNumExist({"Undefined", "Undefined"}));
    EXPECT_TRUE(isSavedSerialNum({0, 2}, 2));
    EXPECT_FALSE(isSavedSerialNum({0, 2}, 1));
}

}  // namespace
