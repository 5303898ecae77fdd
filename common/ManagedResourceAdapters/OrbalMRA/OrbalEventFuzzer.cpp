// Feeds the event monitor's decoder any notify-on-event payload, as the
// reader takes it from a broker record: the payload is decoded and judged,
// and a significant event is counted for the controller its record names
// (two are registered with a monitor that keeps the bookkeeping only).
#include <algorithm>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "OrbalControllerAddress.h"
#include "OrbalEventMonitor.h"
#include "SimulatedBmc.h"
#include "kapci.h"
#include "ol_eventbroker_protocol.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;

enum Tag : uint8_t {
    Payload,  // one event's payload bytes
    Path,     // the device node of the records that follow
    Lun,      // their LUN bytes (up to 8)
    TagCount
};

constexpr const char* Registered[] = {"/dev/glnss/c0d0", "/dev/glnss/c1d0"};

OrbalControllerAddress addressOf(const std::string& node, const uint8_t* lun)
{
    OrbalControllerAddress address;
    address.set_device_node(node.c_str());
    address.set_lunaddress(reinterpret_cast<const char*>(lun));
    return address;
}

// The monitor without threads, on an empty PCI tree and a simulated BMC, so
// that its location sessions never reach the machine's own.
OrbalEventMonitor& monitor()
{
    static const qdt::fuzz::FixtureDirectory pciRoot;
    static BmcSimulation bmc;
    static Logger logger;
    static OrbalEventMonitor* const instance = [] {
        PCI_setSysfsRootForTests(pciRoot.path().c_str());
        OrbalEventMonitorSettings settings;
        settings.clock = [] { return int64_t{1000}; };
        settings.startsThreads = false;
        auto* made = new OrbalEventMonitor(logger, nullptr, nullptr, settings);
        const uint8_t lun[OL_EVENT_LUN_SIZE] = {};
        for (const char* node : Registered)
            made->addController(addressOf(node, lun));
        return made;
    }();
    return *instance;
}

void take(const std::string& node, const uint8_t* lun, const Bytes& payload)
{
    OrbalEvent event;
    // The payload sits in a buffer of its own size, so a read past it shows.
    const Bytes bytes(payload);
    if (!orbalDecodeEvent(bytes.empty() ? nullptr : bytes.data(), bytes.size(), &event)) {
        if (bytes.size() >= OrbalEvent::MinimumLength)
            abort();  // a payload long enough is always decoded
        return;
    }
    if (event.message.size() + OrbalEvent::MessageOffset > std::max(bytes.size(), OrbalEvent::MessageOffset) ||
        event.message.find('\0') != std::string::npos)
        abort();
    if (orbalEventIsSignificant(event))
        monitor().count_significant_event(addressOf(node, lun));
}

// ---- Seeds ----

// A payload with the fields the monitor reads, and a message when given.
Bytes eventPayload(uint16_t eventClass, uint16_t subclass, uint16_t detail, uint8_t previous = 0, uint8_t next = 0,
                   const std::string& message = "", size_t length = 128)
{
    // Written whole, then cut to its length.
    Bytes payload(OrbalEvent::MessageOffset + message.size(), 0);
    const uint16_t fields[] = {eventClass, subclass, detail, 3};
    for (size_t i = 0; i < 4; ++i) {
        payload[4 + 2 * i] = static_cast<uint8_t>(fields[i]);
        payload[5 + 2 * i] = static_cast<uint8_t>(fields[i] >> 8);
    }
    payload[12] = previous;
    payload[13] = next;
    payload[14] = 1;
    std::copy(message.begin(), message.end(), payload.begin() + OrbalEvent::MessageOffset);
    payload.resize(length);
    return payload;
}

std::vector<Bytes> seeds()
{
    using qdt::fuzz::Chunks;
    Chunks batch;
    batch.add(Path, Registered[0])
        .add(Payload, eventPayload(1, 0, 0, 0, 0, "Physical drive inserted"))
        .add(Payload, eventPayload(5, 0, 0, 2, 3, "Logical drive state change"))
        .add(Payload, eventPayload(2, 0, 0))
        .add(Path, Registered[1])
        .add(Lun, Bytes{0x40, 0, 0, 0, 0, 0, 0, 0})
        .add(Payload, eventPayload(6, 4, 0, 0, 0, "Unterminated message that fills the payload", 90))
        .add(Payload, eventPayload(0, 1, 0, 0, 0, "", OrbalEvent::MinimumLength));
    return {batch, Chunks().add(Payload, eventPayload(5, 3, 0, 0, 0, "", 14))};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    monitor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string node = Registered[0];
    uint8_t lun[OL_EVENT_LUN_SIZE] = {};
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        switch (tag % TagCount) {
        case Payload: take(node, lun, ChunkReader::toBytes(chunk)); break;
        // The record's path field is at most OL_EVENT_PATH_SIZE bytes, terminated.
        case Path: node.assign(chunk.substr(0, OL_EVENT_PATH_SIZE - 1)); break;
        case Lun:
            std::memset(lun, 0, sizeof lun);
            std::memcpy(lun, chunk.data(), std::min(chunk.size(), sizeof lun));
            break;
        }
    }
    return 0;
}
