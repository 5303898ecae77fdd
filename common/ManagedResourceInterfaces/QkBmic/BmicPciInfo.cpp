// The PCI-information request of the controller driver.
#include "bmic_discovery.h"

#include "qk_system.h"

#include <cstring>

// The output is zeroed first so every field stays zero when the ioctl fails.
extern "C" int bmic_get_pci_info(int fd, OrbalControllerPCIInfo* info)
{
    if (info == nullptr)
        return -1;
    std::memset(info, 0, sizeof(*info));
    struct {
        uint8_t bus;
        uint8_t deviceFunction;
        uint16_t domain;
        uint32_t boardId;
    } reply = {};
    static_assert(sizeof(reply) == 8, "PCI information reply is 8 bytes");
    const qk_system_t* system = qk_system();
    if (system->ioctl(system->context, fd, BMIC_PCI_INFO_IOCTL, &reply) != 0)
        return -1;
    info->board_id = reply.boardId;
    info->domain = reply.domain;
    info->bus = reply.bus;
    // The device number sits in the top five bits and the function in the low three: 0x1A gives
    // device 3, function 2.
    info->device = reply.deviceFunction >> 3;
    info->function = reply.deviceFunction & 7;
    return 0;
}
