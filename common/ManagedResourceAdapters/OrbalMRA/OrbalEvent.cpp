// The fields of a notify-on-event reply and the rule that tells which events
// may have changed a controller's configuration.
#include "OrbalEventMonitor.h"

#include <cstring>

namespace {

constexpr size_t kClass = 4;
constexpr size_t kSubclass = 6;
constexpr size_t kDetail = 8;
constexpr size_t kLogicalDrive = 10;
constexpr size_t kPreviousState = 12;
constexpr size_t kNewState = 13;
constexpr size_t kSpareState = 14;

// The controller's logical-drive state numbers that the state-change rule names.
constexpr uint8_t kState2 = 2;
constexpr uint8_t kState5 = 5;
constexpr uint8_t kState10 = 10;
constexpr uint8_t kState12 = 12;

uint16_t le16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// Class 5/0/0: a logical drive changed state.
bool isLogicalDriveStateChange(const OrbalEvent& event)
{
    return event.eventClass == 5 && event.subclass == 0 && event.detail == 0;
}

bool stateChangeIsSignificant(const OrbalEvent& event)
{
    const uint8_t previous = event.previousState;
    const uint8_t next = event.newState;
    return previous == next || previous == kState2 || next == kState2 || previous == kState5 ||
           previous == kState10 || next == kState10 || next == kState12;
}

}  // namespace

bool orbalDecodeEvent(const uint8_t* payload, size_t length, OrbalEvent* event)
{
    if (payload == nullptr || length < OrbalEvent::MinimumLength)
        return false;
    event->eventClass = le16(payload + kClass);
    event->subclass = le16(payload + kSubclass);
    event->detail = le16(payload + kDetail);
    event->logicalDrive = le16(payload + kLogicalDrive);
    event->previousState = payload[kPreviousState];
    event->newState = payload[kNewState];
    event->spareState = payload[kSpareState];
    event->message.clear();
    if (length > OrbalEvent::MessageOffset) {
        // The controller terminates the text; a payload that does not ends it.
        const char* text = reinterpret_cast<const char*>(payload + OrbalEvent::MessageOffset);
        event->message.assign(text, strnlen(text, length - OrbalEvent::MessageOffset));
    }
    return true;
}

bool orbalEventIsSignificant(const OrbalEvent& event)
{
    if (isLogicalDriveStateChange(event))
        return stateChangeIsSignificant(event);
    switch (event.eventClass) {
    case 0: return event.subclass == 1 && event.detail == 0;
    case 1: return true;
    case 5: return event.subclass == 3;
    case 6: return true;
    default: return false;
    }
}
