// Requests on one session's IPMI device, each with the backend's deadline,
// answered as the library's results: the completion code, or the device's error.
#ifndef QDT_IPMI_COMMANDS_H
#define QDT_IPMI_COMMANDS_H

#include "IpmiDevice.h"
#include "kabmc.h"

class IpmiCommands {
public:
    IpmiCommands(IpmiDevice& device, std::chrono::milliseconds timeout) : _device(device), _timeout(timeout) {}

    // 0 with the reply data, which hold at least `minimumReply` bytes (a
    // shorter reply is BMC_E_BAD_REPLY); else the completion code or the device's error.
    int run(uint8_t netFn, uint8_t command, std::vector<uint8_t> data, std::vector<uint8_t>& reply,
            size_t minimumReply = 0, uint8_t lun = 0)
    {
        IpmiRequest request{netFn, lun, command, std::move(data)};
        IpmiResponse response;
        if (const int result = _device.execute(request, response, _timeout))
            return result;
        if (response.completionCode != 0)
            return response.completionCode;
        if (response.data.size() < minimumReply)
            return BMC_E_BAD_REPLY;
        reply = std::move(response.data);
        return 0;
    }

private:
    IpmiDevice& _device;
    std::chrono::milliseconds _timeout;
};

#endif
