// The small readers the Ethernet readers share.
#include <gtest/gtest.h>

#include "CommandOutput.h"

using Tokens = std::vector<std::string>;

TEST(CommandOutputTest, Tokenize)
{
    EXPECT_EQ(tokenize("  inet addr:1.2.3.4  Mask:255.0.0.0 ", " "), (Tokens{"inet", "addr:1.2.3.4", "Mask:255.0.0.0"}));
    EXPECT_EQ(tokenize("a:b;;c", ":;"), (Tokens{"a", "b", "c"}));
    EXPECT_EQ(tokenize("", " "), Tokens{});
    EXPECT_EQ(tokenize("   ", " "), Tokens{});
}

TEST(CommandOutputTest, MacAddressAndNumbers)
{
    EXPECT_EQ(normalizeMacAddress("00:1a:4b:cc:dd:ee"), "001A4BCCDDEE");

    uint16_t narrow = 7;
    // 65536 is one past uint16_t's largest value, so it clamps to 65535 instead of wrapping to 0.
    EXPECT_TRUE(parseUnsigned(std::string("65536"), narrow));
    EXPECT_EQ(narrow, 65535);
    EXPECT_TRUE(parseUnsigned(std::string(" 42abc"), narrow));
    EXPECT_EQ(narrow, 42);
    // A leading sign is no digit, so this and the empty text fail and leave narrow at its last
    // value, 42.
    EXPECT_FALSE(parseUnsigned(std::string("-1"), narrow));
    EXPECT_FALSE(parseUnsigned(std::string(""), narrow));
    EXPECT_EQ(narrow, 42);
    uint64_t wide = 0;
    // One past UINT64_MAX, to check the clamp at the widest type as well.
    EXPECT_TRUE(parseUnsigned(std::string("18446744073709551616"), wide));
    EXPECT_EQ(wide, UINT64_MAX);
}

TEST(CommandOutputTest, InterfaceNameAsAWholeWord)
{
    // Each line holds the name only inside a longer name (eth10, eth0.100, veth0) or also standing
    // alone; a sentence's closing dot, as in "eth0.", still ends the name.
    const struct {
        std::string line, name;
        size_t at;
    } cases[] = {
        {"igb 0000:01:00.0 eth10: NIC Link is Up", "eth1", std::string::npos},
        {"eth0.100: NIC Link is Down", "eth0", std::string::npos},
        {"veth0: entered promiscuous mode", "eth0", std::string::npos},
        {"eth10 and then eth1: up", "eth1", 15},
        {"HW filter on device eth0", "eth0", 20},
        {"link of eth0.", "eth0", 8},
        {"(eth0.100)", "eth0.100", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findInterfaceName(c.line, c.name), c.at) << c.line;
}
