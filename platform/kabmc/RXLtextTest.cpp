/*
 * Checks the text RXL_parse_entry writes for RXL entries of each event class and code it tells
 * apart. It also checks that a message filling the data area with no terminating zero, and a
 * caller buffer smaller than the text, both give bounded, zero-terminated output. Invalid
 * arguments must answer BMC_E_INVALID_ARGUMENT.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "RXLtext.h"

namespace {

// Builds a zero-initialised entry, so any data byte not given is 0 and an empty list leaves the
// whole data area zeroed.
RXL_entry_t entry(uint16_t eventClass, uint16_t code, std::initializer_list<uint8_t> data)
{
    RXL_entry_t e{};
    e.event_class = eventClass;
    e.event_code = code;
    std::copy(data.begin(), data.end(), e.data);
    return e;
}

TEST(RxlText, DescriptionsByClassAndCode)
{
    struct Case {
        RXL_entry_t entry;
        const char* text;
    };
    const Case cases[] = {
        {entry(14, 2, {0x02}), "System shutdown: thermal event (0x02)"},
        {entry(14, 2, {0x86}), "System shutdown: server restart (0x86)"},
        {entry(14, 2, {0x42}), "System shutdown: unknown cause (0x42)"},
        {entry(10, 1, {7, 'B', 'a', 'd', ' ', 'D', 'I', 'M', 'M'}), "POST error 7: Bad DIMM"},
        {entry(5, 1, {2, 0}), "Processor failure: processor in socket 2, slot 0"},
        {entry(5, 3, {}), "Processor event (code 3)"},
        {entry(99, 4, {}), "Management log event class 99, code 4"},
    };
    for (const Case& c : cases) {
        char text[300];
        EXPECT_EQ(RXL_parse_entry(&c.entry, text, sizeof text), 0);
        EXPECT_STREQ(text, c.text);
    }
}

// The data holds error number 1 followed by 319 'x' bytes with no zero, so the message must be cut
// at the end of the data area.
TEST(RxlText, UnterminatedMessagesAndSmallBuffersStayBounded)
{
    RXL_entry_t post = entry(10, 1, {1});
    std::memset(post.data + 1, 'x', RXL_ENTRY_DATA_SIZE - 1);
    char text[400];
    EXPECT_EQ(RXL_parse_entry(&post, text, sizeof text), 0);
    // 14 characters of prefix plus 319 message bytes give 333, which fits both the 384-byte
    // working buffer and this 400-byte buffer.
    EXPECT_EQ(strlen(text), strlen("POST error 1: ") + RXL_ENTRY_DATA_SIZE - 1);

    char small[6];
    // A 6-byte buffer keeps the first 5 characters and the terminating zero, and the call still
    // returns 0.
    EXPECT_EQ(RXL_parse_entry(&post, small, sizeof small), 0);
    EXPECT_STREQ(small, "POST ");
    EXPECT_EQ(RXL_parse_entry(&post, small, 0), BMC_E_INVALID_ARGUMENT);
    EXPECT_EQ(RXL_parse_entry(nullptr, small, sizeof small), BMC_E_INVALID_ARGUMENT);
}

}  // namespace
