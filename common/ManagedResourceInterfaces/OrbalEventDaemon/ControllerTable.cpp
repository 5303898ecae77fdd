/*
 * Finds the array controllers through discovery, opens each node once, and on every sweep asks
 * each in turn with notify-on-event until it reports no event, fails, or reaches its share for the
 * sweep. Each event becomes a wire record carrying that controller's LUN and path. Nodes that fail
 * to open are logged and left out, and the descriptors kept are closed when the table is
 * destroyed.
 */
#include "ControllerTable.h"

#include "Logger.h"
#include "ol_eventbroker_protocol.h"
#include "qkbmic.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace olbroker {
namespace {

constexpr const char* kPrefix = "ol_event_broker";
// Fields of a notify-on-event reply; all three zero means no event.
constexpr size_t kEventClass = 4;
constexpr size_t kEventSubclass = 6;
constexpr size_t kEventDetail = 8;

static_assert(sizeof(bmic_notify_on_event_t) == OL_EVENT_MAX_PAYLOAD, "an event is the largest payload clients take");

}  // namespace

ControllerTable::~ControllerTable()
{
    // Only descriptors that opened were stored, so each close matches an open.
    for (const Controller& controller : _controllers)
        ::close(controller.fd);
}

int ControllerTable::open(Logger& logger)
{
    bmic_controller_node_t* list = nullptr;
    const int found = bmic_discover_controllers(&list);
    // On a discovery error the list is still freed, no controller is opened, and the error goes
    // back to the caller.
    if (found != 0) {
        logger.warn("bmic_discover_controllers:%d", found);
        bmic_free_controller_list(&list);
        return found;
    }
    if (list == nullptr)
        logger.info("controller address list = NULL.");
    // At most kMaxControllers, 128, are kept; any nodes after that are not opened.
    for (const bmic_controller_node_t* node = list; node != nullptr && _controllers.size() < kMaxControllers;
         node = node->next) {
        Controller controller;
        std::memcpy(controller.path, node->path, sizeof(controller.path));
        // The copy fills the whole field, so its last byte is set to NUL to keep a path that fills
        // it terminated.
        controller.path[sizeof(controller.path) - 1] = '\0';
        controller.lun = node->lun;
        // As discovery opened it: a link put at the node's place since is not followed.
        controller.fd = ::open(controller.path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        logger.info("controller %d = '%s', fd = %d", static_cast<int>(_controllers.size()), controller.path,
                    controller.fd);
        if (controller.fd >= 0)
            _controllers.push_back(controller);
    }
    bmic_free_controller_list(&list);
    return 0;
}

bool ControllerTable::sweep(Logger& logger, std::vector<WireChunk>& batch)
{
    bool eventsLeft = false;
    for (size_t index = 0; index < _controllers.size(); ++index) {
        logger.info("Getting events from controller %d", static_cast<int>(index));
        unsigned taken = 0;
        // Each true result is one event taken; the 64th ends this controller's share for the sweep
        // even if more are waiting.
        while (takeEvent(logger, index, batch)) {
            if (++taken == kMaxEventsPerSweep) {
                logger.info("controller %d has more events; they wait for the next turn", static_cast<int>(index));
                eventsLeft = true;
                break;
            }
        }
    }
    return eventsLeft;
}

bool ControllerTable::takeEvent(Logger& logger, size_t index, std::vector<WireChunk>& batch)
{
    const Controller& controller = _controllers[index];
    logger.info("Trying notify on event on fd %d", controller.fd);
    bmic_notify_on_event_t event = {};
    orbal_error_info_t err = {};
    if (bmic_notify_on_event(controller.fd, &controller.lun, &event, &err) != 0) {
        logger.warn("%s: NOTIFY_ON_EVENT failed on '%s'", kPrefix, controller.path);
        return false;
    }
    if (err.command_status != 0) {
        logger.warn("%s: command_status for event on %s is %d", kPrefix, controller.path,
                    static_cast<int>(err.command_status));
        return false;
    }
    // The class, subclass and detail are the 16-bit fields at bytes 4, 6 and 8 of the reply.
    const int eventClass = bmic16_to_cpu(event.bytes + kEventClass);
    const int subclass = bmic16_to_cpu(event.bytes + kEventSubclass);
    const int detail = bmic16_to_cpu(event.bytes + kEventDetail);
    if (eventClass == 0 && subclass == 0 && detail == 0) {
        logger.info("No more events from controller %d", static_cast<int>(index));
        return false;
    }
    logger.info("Got an event from controller %d:%d/%d/%d", static_cast<int>(index), eventClass, subclass, detail);
    try {
        batch.push_back(makeEventRecord(controller.lun, controller.path, event.bytes, sizeof(event.bytes)));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory at %s:%d\n", kPrefix, __FILE__, __LINE__);
    }
    return true;
}

}  // namespace olbroker
