/*
 * Reads a NetXen port's partition register through the NIC's private ioctl: it builds a
 * register-read request, points an ifreq for the named interface at it, and issues it on a socket
 * taken from and given back to NicIoctl. partitionInfo stays 0 unless the driver accepts the
 * request; the answer is 1 only when the name is too long, no socket opens, or the ioctl itself
 * fails.
 */
#include "EthernetMRI.h"

#include <cerrno>
#include <cstring>

EthernetMRI::EthernetMRI(Logger& logger, NicIoctl& nic) : _logger(logger), _nic(nic)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("EthernetMRI");
    _logger.info("cxtor()");
}

EthernetMRI::~EthernetMRI()
{
    _logger.info("dxtor()");
}

int EthernetMRI::_getNtXnPartitionInfo(std::string interfaceName, unsigned int& partitionInfo)
{
    // Cleared first, so every early return leaves 0.
    partitionInfo = 0;
    _logger.info("_getNetXnPartitionInfo for %s", interfaceName.c_str());

    // A cut name could address another interface.
    if (interfaceName.size() >= IFNAMSIZ) {
        _logger.info("Interface name %s is longer than %d characters", interfaceName.c_str(), IFNAMSIZ - 1);
        return 1;
    }

    int socket = _nic.openSocket();
    if (socket < 0) {
        _logger.info("ERROR opening socket for NetXen ioctl!");
        return 1;
    }

    NetXenPrivateRequest request;
    std::memset(&request, 0, sizeof(request));
    request.command = ReadRegisterCommand;
    request.address = PartitionRegister;
    request.length = sizeof(uint32_t);

    struct ifreq interface;
    std::memset(&interface, 0, sizeof(interface));
    // No terminator is copied: the ifreq was zeroed and the name is shorter than IFNAMSIZ.
    std::memcpy(interface.ifr_name, interfaceName.data(), interfaceName.size());
    // The driver reads the request through this pointer and writes its answer back into it.
    interface.ifr_data = reinterpret_cast<char*>(&request);
    _logger.info("after bcopy: ifname is %s, ifr.ifr_name is %s", interfaceName.c_str(), interface.ifr_name);
    _logger.info("Issuing NetXen ioctl....\n");

    int result = 0;
    if (_nic.ioctl(socket, NetXenPrivateIoctl, interface) < 0) {
        _logger.info("NetXen ioctl failed: %s\n", strerror(errno));
        result = 1;
    } else if (request.returnValue != 0) {
        // The driver knows the request but refused it: an unpartitioned port.
        _logger.info("NetXen ioctl rv returns ERROR (0x%x).", request.returnValue);
    } else {
        _logger.info("NetXen ioctl rv returns Success.");
        uint32_t word;
        // The register word is the first four bytes of the request's data.
        std::memcpy(&word, request.data, sizeof(word));
        partitionInfo = word;
        _logger.info("NetXen partitionInfo is %d", static_cast<int>(partitionInfo));
    }
    // Reached on every path after the socket opened, so it is always given back.
    _nic.closeSocket(socket);
    return result;
}
