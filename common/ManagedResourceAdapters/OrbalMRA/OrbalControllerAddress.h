// The identity of one array controller: the device node it is reached through
// and its 8-byte LUN address, as discovery found them.
#ifndef ORBAL_CONTROLLER_ADDRESS_H
#define ORBAL_CONTROLLER_ADDRESS_H

#include "Logger.h"

#include <string>

class OrbalControllerAddress {
public:
    static constexpr size_t LunAddressSize = 8;
    static constexpr size_t DeviceNodeSize = 1024;

    OrbalControllerAddress();
    explicit OrbalControllerAddress(Logger& logger);
    OrbalControllerAddress(const OrbalControllerAddress& other);
    OrbalControllerAddress& operator=(const OrbalControllerAddress& other);
    virtual ~OrbalControllerAddress();

    // Copies exactly 8 bytes (binary); null clears them.
    void set_lunaddress(const char* bytes);
    const char* get_lunaddress() const { return _lunaddress; }

    // Keeps at most 1023 characters and zero-fills the rest, so equal paths
    // give equal bytes whatever the address held before.
    void set_device_node(const char* path);
    const char* get_device_node() const { return _device_node; }

    bool operator==(const OrbalControllerAddress& other) const;
    bool operator!=(const OrbalControllerAddress& other) const { return !(*this == other); }

    // The LUN bytes as "xx:xx:xx:xx:xx:xx:xx:xx", lower-case hexadecimal.
    std::string toString() const;

private:
    Logger _logger;
    char _lunaddress[LunAddressSize];
    char _device_node[DeviceNodeSize];
};

#endif
