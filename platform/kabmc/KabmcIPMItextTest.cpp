/*
 * Checks event dictionary lookups against a simulated controller. It covers generic system event
 * rows, matched by sensor type, event type and offset; rows the controller adds, which are
 * searched before the generic ones; and OEM rows. Each Session opens with BMC_OPEN_LOGS after the
 * BmcSimulation has been set up.
 */
#include <gtest/gtest.h>

#include "SimulatedBmc.h"
#include "kabmcIPMItext.h"

namespace {

// Copies the record bytes into the entry; every other field stays zero.
SEL_entry_t entryOf(const SimulatedBmc::Record& record)
{
    SEL_entry_t entry{};
    std::copy(record.begin(), record.end(), entry.record);
    return entry;
}

struct Session {
    // EXPECT rather than ASSERT, since a constructor cannot return from the test.
    Session() { EXPECT_EQ(BMC_open(&record, 0, BMC_OPEN_LOGS), 0); }
    ~Session() { BMC_close(&record); }
    BMC_t record;
};

TEST(EventDictionary, GenericRowsMatchBySensorTypeEventTypeAndOffset)
{
    BmcSimulation sim;
    Session session;
    const BMC_event_dictionary_t* dictionary = BMC_event_dictionary_get(&session.record, 0x02);
    ASSERT_NE(dictionary, nullptr);

    struct Case {
        SimulatedBmc::Record record;
        const char* summary;  // null: no entry
        int severity;
    };
    // The last argument is the event data byte, whose low nibble is the offset: 0x59 is offset 9
    // and 0x57 offset 7. 0x81 is event type 0x01 with the deassertion bit. Offset 3 of the memory
    // event and sensor type 0xC5 have no generic row.
    const Case cases[] = {
        {systemEventRecord(1, 0x01, 0x30, 0x01, 0x59), "Temperature critical", 5},
        {systemEventRecord(1, 0x01, 0x30, 0x81, 0x57), "Temperature warning", 3},  // deassertion, other offset
        {systemEventRecord(1, 0x0C, 0x01, 0x6F, 0xA1), "Uncorrectable memory error", 5},
        {systemEventRecord(1, 0x0C, 0x01, 0x6F, 0xA3), nullptr, 0},
        {systemEventRecord(1, 0xC5, 0x01, 0x6F, 0x00), nullptr, 0},
    };
    for (const Case& c : cases) {
        const SEL_entry_t entry = entryOf(c.record);
        const BMC_event_dictionary_entry_t* found =
            BMC_event_dictionary_entry_get(&session.record, dictionary, &entry);
        if (c.summary == nullptr) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr) << c.summary;
        EXPECT_STREQ(found->summary, c.summary);
        EXPECT_EQ(found->severity, c.severity);
        // Generic rows carry event number 0.
        EXPECT_EQ(found->event_number, 0);
    }
    // Without rows from the controller there is no OEM dictionary.
    EXPECT_EQ(BMC_event_dictionary_get(&session.record, 0xE0), nullptr);
}

TEST(EventDictionary, TheControllersRowsComeFirstAndOemRowsMatchTheOemClass)
{
    BmcSimulation sim;
    // This row matches the same temperature event as the generic "Temperature critical" row, and
    // wins because the controller's rows are searched first.
    sim->addEventDictionaryRow(0x02, 0x01, 0x01, 0x09, "Inlet too hot", 7, 301, 4);
    sim->addEventDictionaryRow(0xE0, 4, -1, -1, "Location record", 2, 302);
    Session session;

    const BMC_event_dictionary_t* system = BMC_event_dictionary_get(&session.record, 0x02);
    SEL_entry_t hot = entryOf(systemEventRecord(1, 0x01, 0x30, 0x01, 0x59));
    const BMC_event_dictionary_entry_t* found = BMC_event_dictionary_entry_get(&session.record, system, &hot);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->summary, "Inlet too hot");
    EXPECT_EQ(found->event_number, 301);
    EXPECT_EQ(found->event_category, 4);
    EXPECT_STREQ(found->provider_name, "QDT");
    // Not in the controller's rows: the generic row answers.
    SEL_entry_t fan = entryOf(systemEventRecord(1, 0x04, 0x30, 0x01, 0x52));
    found = BMC_event_dictionary_entry_get(&session.record, system, &fan);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->summary, "Fan critical");

    const BMC_event_dictionary_t* oem = BMC_event_dictionary_get(&session.record, 0xE0);
    ASSERT_NE(oem, nullptr);
    // Byte 0 is the OEM record type 0xE0; only byte 5 differs between the matching and the
    // non-matching entry.
    SEL_entry_t location = entryOf({0xE0, 0, 0, 0, 0, 0x24});
    found = BMC_event_dictionary_entry_get(&session.record, oem, &location);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->event_number, 302);
    SEL_entry_t other = entryOf({0xE0, 0, 0, 0, 0, 0x25});
    EXPECT_EQ(BMC_event_dictionary_entry_get(&session.record, oem, &other), nullptr);
    // An entry of another record type than the dictionary's has no entry in it.
    EXPECT_EQ(BMC_event_dictionary_entry_get(&session.record, system, &location), nullptr);
    // A null session finds nothing.
    EXPECT_EQ(BMC_event_dictionary_entry_get(nullptr, system, &hot), nullptr);
}

}  // namespace
