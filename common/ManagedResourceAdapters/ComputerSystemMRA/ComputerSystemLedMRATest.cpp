/*
 * Checks the x86 chassis LED adapter against a simulated BMC: which LEDs it lists and in what
 * order, how each LED data object turns the BMC's answers into a state, and how long the shared
 * session lives. Each test scripts the simulation before it builds the adapter, because the
 * adapter finds its LEDs only while it is built. The fixture builds the adapter through the
 * factory and can collect the whole walk as copied data objects. The captured log lets tests check
 * what was reported and how often.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CapturedLog.h"
#include "ComputerSystemLedMRA.h"
#include "SimulatedBmc.h"

namespace {

// Sets only the four fields the chassis sensor filter looks at. Everything else stays zero.
BMC_SDR_t sensorRecord(uint8_t sensorType, uint8_t readingType, uint8_t entity = 0x17,
                       uint8_t recordType = BMC_SDR_FULL)
{
    BMC_SDR_t record{};
    record.record_type = recordType;
    record.sensor_type = sensorType;
    record.event_reading_type = readingType;
    record.entity_id = entity;
    return record;
}

// The one field combination the adapter lists as a type 4 LED. The first test changes each field
// in turn to show that it matters, and shows that compact records count too.
BMC_SDR_t chassisLedSensor(uint8_t recordType = BMC_SDR_FULL)
{
    return sensorRecord(0x18, 0x03, 0x17, recordType);
}

// The exact bytes the adapter sends to ask about one LED. They are matched against commandsSent
// and used as the key for scripted replies.
std::vector<uint8_t> ledRequest(uint8_t led)
{
    return {0xD8, 0x01, led, 0x01, 0x00, 0x00, 0x00};
}

// Type and index as one value, so a whole walk can be compared with a single EXPECT_EQ.
struct Led {
    int32_t type;
    int32_t index;
    bool operator==(const Led& other) const { return type == other.type && index == other.index; }
};

std::ostream& operator<<(std::ostream& out, const Led& led)
{
    return out << "{" << led.type << ", " << led.index << "}";
}

// A getter that answers other than 0 fails the test, but a value is still returned.
Led ledOf(const ComputerSystemMRALedDataObject& data)
{
    computerSystemLedTypeEnum type{};
    int32_t index = 0;
    EXPECT_EQ(data.getComputerSystemLedType(type), 0);
    EXPECT_EQ(data.getComputerSystemLedIndex(index), 0);
    return {type, index};
}

// The pair is the state and the getter's status. The tests expect status 1 exactly when the state
// is 0 (unknown).
std::pair<int32_t, int> stateOf(ComputerSystemMRALedDataObject& data)
{
    computerSystemLedStateEnum state{};
    const int status = data.getComputerSystemLedState(state);
    return {state, status};
}

class ChassisLeds : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
    // returns void.
    std::unique_ptr<ComputerSystemLedMRA> adapter()
    {
        std::unique_ptr<ComputerSystemLedMRA> made(computerSystemLedMRAFactory(log.logger));
        EXPECT_NE(made, nullptr);
        return made;
    }

    // Every LED the adapter lists, each in its own data object.
    std::vector<ComputerSystemMRALedDataObject> walk(ComputerSystemLedMRA& leds)
    {
        std::vector<ComputerSystemMRALedDataObject> found;
        ComputerSystemMRALedDataObject data(log.logger);
        // The loop stops at the first non-zero answer. Each push_back copies the data object, so
        // every entry keeps its own LED and its own hold on the session.
        for (int r = leds.getFirstData(false, data); r == 0; r = leds.getNextData(false, data))
            found.push_back(data);
        return found;
    }

    BmcSimulation bmc;
    CapturedLog log;
};

TEST_F(ChassisLeds, ListsTheAnsweringLedsThenTheChassisSensors)
{
    // LED 2 is left unscripted, so it is asked but does not answer.
    bmc->setLedState(1, 0);
    bmc->setLedState(3, 1);
    // Positions 0 to 4: near misses; 5: the chassis LED.
    bmc->addSensor(sensorRecord(0x18, 0x6F));
    bmc->addSensor(sensorRecord(0x01, 0x03));
    bmc->addSensor(sensorRecord(0x18, 0x03, 0x07));
    bmc->addSensor(chassisLedSensor(BMC_SDR_FRU_LOCATOR));
    bmc->addSensor(sensorRecord(0x28, 0x03));
    bmc->addSensor(chassisLedSensor(BMC_SDR_COMPACT));

    auto leds = adapter();
    ComputerSystemMRALedDataObject data(log.logger);
    std::vector<Led> listed;
    for (int r = leds->getFirstData(false, data); r == 0; r = leds->getNextData(false, data))
        listed.push_back(ledOf(data));
    // Request LEDs come first, and their type equals their number. The sensor LED's index is its
    // table position, 5, not a count of sensor LEDs.
    EXPECT_EQ(listed, (std::vector<Led>{{1, 1}, {3, 3}, {4, 5}}));
    // Past the end the walk keeps answering 2, and force does not make it rebuild the list.
    EXPECT_EQ(leds->getNextData(false, data), 2);
    EXPECT_EQ(leds->getNextData(true, data), 2);

    // The walk starts over, and the list was built once: each LED was asked once.
    ASSERT_EQ(leds->getFirstData(true, data), 0);
    EXPECT_EQ(ledOf(data), (Led{1, 1}));
    // Exactly three requests were sent, so the second getFirstData asked the BMC nothing.
    EXPECT_EQ(bmc->commandsSent(), (std::vector<std::vector<uint8_t>>{ledRequest(1), ledRequest(2), ledRequest(3)}));
    EXPECT_EQ(bmc->lastOpenOption(), static_cast<unsigned>(BMC_OPEN_SENSORS));
    EXPECT_NE(log.text().find(":ComputerSystemLedMRA][Info] cxtor()"), std::string::npos) << log.text();
}

TEST_F(ChassisLeds, RequestLedsAreListedOnlyWhenTheyAnswerForThemselves)
{
    bmc->setCommandReply(ledRequest(1), {2, 0, 0});  // another LED's number
    bmc->setCommandReply(ledRequest(2), {2, 1, 0});  // byte 1 not zero
    // A non-zero completion code drops the LED even when the reply bytes match.
    bmc->setCommandReply(ledRequest(3), {3, 0, 0}, 0xC0);
    auto leds = adapter();
    EXPECT_TRUE(walk(*leds).empty());
    ComputerSystemMRALedDataObject data(log.logger);
    // With nothing listed, the first call already answers 2.
    EXPECT_EQ(leds->getFirstData(false, data), 2);
}

TEST_F(ChassisLeds, RequestLedStateTable)
{
    for (uint8_t led = 1; led <= 3; ++led)
        bmc->setLedState(led, 0);
    auto leds = adapter();
    std::vector<ComputerSystemMRALedDataObject> found = walk(*leds);
    ASSERT_EQ(found.size(), 3u);

    const struct {
        uint8_t raw;
        int32_t ledOne;
        int32_t ledsTwoAndThree;
    } cases[] = {{0, 2, 4}, {1, 1, 5}, {2, 3, 6}, {3, 3, 0}, {4, 0, 0}, {255, 0, 0}};
    for (const auto& c : cases) {
        for (uint8_t led = 1; led <= 3; ++led) {
            // The state is asked afresh on every read.
            bmc->setLedState(led, c.raw);
            const int32_t expected = led == 1 ? c.ledOne : c.ledsTwoAndThree;
            EXPECT_EQ(stateOf(found[led - 1]), std::make_pair(expected, expected == 0 ? 1 : 0))
                << "LED " << int(led) << " raw state " << int(c.raw);
        }
    }
}

TEST_F(ChassisLeds, FailedRequestReadsUnknown)
{
    bmc->setLedState(1, 0);
    auto leds = adapter();
    ComputerSystemMRALedDataObject data(log.logger);
    ASSERT_EQ(leds->getFirstData(false, data), 0);
    // Raw 0 on LED 1 reads 2 before any failure is scripted.
    ASSERT_EQ(stateOf(data), std::make_pair(2, 0));

    const struct {
        const char* what;
        std::vector<uint8_t> reply;
        int result;
    } cases[] = {
        {"reply echoing LED 3", {3, 0, 0}, 0},
        {"reply byte 1 set", {1, 1, 0}, 0},
        {"completion code", {1, 0, 0}, 0xC3},
        {"empty reply", {}, 0},
    };
    // Each bad reply reads as unknown with status 1, rather than as an error.
    for (const auto& c : cases) {
        bmc->setCommandReply(ledRequest(1), c.reply, c.result);
        EXPECT_EQ(stateOf(data), std::make_pair(0, 1)) << c.what;
    }
    bmc->setLedState(1, 0);
    // Only the next command fails. The first read is unknown and the one after it reads 2 again,
    // so a failure is not remembered.
    bmc->failCall(SimulatedBmc::Call::Command, BMC_E_TIMEOUT, 1);
    EXPECT_EQ(stateOf(data), std::make_pair(0, 1));
    EXPECT_EQ(stateOf(data), std::make_pair(2, 0));
    // These failed reads leave no warning or error in the log.
    EXPECT_EQ(log.text().find("[Warn]"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("[Error]"), std::string::npos) << log.text();
}

TEST_F(ChassisLeds, SensorLedStateFromTheMaskedState)
{
    const uint16_t sensor = bmc->addSensor(chassisLedSensor());
    auto leds = adapter();
    ComputerSystemMRALedDataObject data(log.logger);
    ASSERT_EQ(leds->getFirstData(false, data), 0);
    ASSERT_EQ(ledOf(data), (Led{4, 0}));

    const struct {
        uint8_t low;
        uint8_t high;
        int32_t state;
    } cases[] = {{0x00, 0x00, 0}, {0x01, 0x00, 2}, {0x02, 0x00, 1}, {0x03, 0x00, 2},
                 {0xFC, 0xFF, 0}, {0x02, 0xFF, 1}};
    // Only the two lowest bits count. Bit 0 gives 2 whether or not bit 1 is set, bit 1 alone gives
    // 1, and neither gives unknown. The high byte is ignored, as the 0xFFFC and 0xFF02 cases show.
    for (const auto& c : cases) {
        bmc->setSensorReading(sensor, {0, 0, c.low, c.high});
        EXPECT_EQ(stateOf(data), std::make_pair(c.state, c.state == 0 ? 1 : 0))
            << "masked state " << (c.low | c.high << 8);
    }
    // The masked state is logged as a decimal number. 0xFF02, the last case, is 65282.
    EXPECT_NE(log.text().find("[Info] ChassisUid MaskedState = 65282"), std::string::npos) << log.text();

    // A reading that fails with BMC_E_AGAIN reads unknown.
    bmc->setSensorReading(sensor, {0, 0, 0x01, 0}, BMC_E_AGAIN);
    EXPECT_EQ(stateOf(data), std::make_pair(0, 1));
}

TEST_F(ChassisLeds, SensorIndexOutsideTheSessionsTableReadsUnknown)
{
    bmc->addSensor(sensorRecord(0x01, 0x01));
    const uint16_t sensor = bmc->addSensor(chassisLedSensor());
    bmc->setSensorReading(sensor, {0, 0, 0x01, 0});
    auto leds = adapter();
    ComputerSystemMRALedDataObject data(log.logger);
    ASSERT_EQ(leds->getFirstData(false, data), 0);
    // The LED's index is 1 because another record sits before it in the table.
    ASSERT_EQ(ledOf(data), (Led{4, 1}));
    ASSERT_EQ(stateOf(data), std::make_pair(2, 0));

    // A session whose table holds one record only.
    bmc->removeSensor(sensor);
    BMC_t shorter{};
    ASSERT_EQ(BMC_open(&shorter, 0, BMC_OPEN_SENSORS), 0);
    const int reads = bmc->calls(SimulatedBmc::Call::SensorRead);
    // Position 1 lies past the end of this one-record table, so no sensor read is made.
    data._read_sensor(&shorter);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::SensorRead), reads);
    BMC_close(&shorter);
    // A null session must also be accepted.
    data._read_sensor(nullptr);
}

TEST_F(ChassisLeds, WithoutBmcThereAreNoLeds)
{
    // Both an absent device and a timeout leave an adapter with an empty list. Nothing was opened,
    // so no command is sent and nothing is closed.
    for (int code : {BMC_E_NO_DEVICE, BMC_E_TIMEOUT}) {
        bmc->failCall(SimulatedBmc::Call::Open, code);
        bmc->setLedState(1, 0);
        auto leds = adapter();
        ASSERT_NE(leds, nullptr);
        ComputerSystemMRALedDataObject data(log.logger);
        EXPECT_EQ(leds->getFirstData(false, data), 2) << code;
        EXPECT_EQ(leds->getNextData(false, data), 2) << code;
        EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Command), 0);
        EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Close), 0);
    }
    // A controller that is there but fails is told every time.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT);
    auto again = adapter();
    size_t told = 0;
    const std::string text = log.text();
    for (size_t at = text.find("no chassis LEDs"); at != std::string::npos; at = text.find("no chassis LEDs", at + 1))
        ++told;
    // The first pass reports the absent device and each timeout is reported again, which gives at
    // least two. The smoke test shows that an absent BMC alone is said once.
    EXPECT_GE(told, 2u) << text;
}

// A data object that was never filled reads state 0 with status 1, and type 0.
TEST_F(ChassisLeds, UnfilledLedReadsUnknown)
{
    ComputerSystemMRALedDataObject data(log.logger);
    EXPECT_EQ(stateOf(data), std::make_pair(0, 1));
    EXPECT_EQ(ledOf(data).type, 0);
}

TEST_F(ChassisLeds, LedOutlivesItsAdapter)
{
    bmc->setLedState(2, 1);
    const uint16_t sensor = bmc->addSensor(chassisLedSensor());
    bmc->setSensorReading(sensor, {0, 0, 0x02, 0});
    std::vector<ComputerSystemMRALedDataObject> found;
    {
        auto leds = adapter();
        found = walk(*leds);
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(bmc->openSessions(), 1);
    // LED 2 with raw 1 reads 5. The sensor with masked state 0x02 reads 1.
    EXPECT_EQ(stateOf(found[0]), std::make_pair(5, 0));
    EXPECT_EQ(stateOf(found[1]), std::make_pair(1, 0));

    // The session closes with the last object that holds it.
    found.erase(found.begin());
    // The copy that is left still holds the session, so it stays open until the last copy goes.
    EXPECT_EQ(bmc->openSessions(), 1);
    found.clear();
    EXPECT_EQ(bmc->openSessions(), 0);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Close), 1);
}

}  // namespace
