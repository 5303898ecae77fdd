/*
 * Stores and compares the two parts of a controller's identity in fixed-size byte arrays: an
 * 8-byte LUN address and a device path of up to 1024 bytes. Copying and comparing always work on
 * the full arrays, so the setters control every byte. Callers can therefore compare addresses with
 * == and print the LUN address as hexadecimal with toString().
 */
#include "OrbalControllerAddress.h"

#include <cstdio>
#include <cstring>

OrbalControllerAddress::OrbalControllerAddress() : _lunaddress(), _device_node() {}

OrbalControllerAddress::OrbalControllerAddress(Logger& logger) : OrbalControllerAddress()
{
    _logger = logger;
}

// Delegating to the default constructor zeroes both arrays before the assignment copies them over.
OrbalControllerAddress::OrbalControllerAddress(const OrbalControllerAddress& other) : OrbalControllerAddress()
{
    *this = other;
}

OrbalControllerAddress& OrbalControllerAddress::operator=(const OrbalControllerAddress& other)
{
    if (this != &other) {
        _logger = other._logger;
        std::memcpy(_lunaddress, other._lunaddress, sizeof _lunaddress);
        // Both arrays are copied at their full size, including the bytes after the path's
        // terminator. This keeps == (which also compares full arrays) true between a copy and its
        // source.
        std::memcpy(_device_node, other._device_node, sizeof _device_node);
    }
    return *this;
}

OrbalControllerAddress::~OrbalControllerAddress() = default;

void OrbalControllerAddress::set_lunaddress(const char* bytes)
{
    if (bytes == nullptr)
        std::memset(_lunaddress, 0, sizeof _lunaddress);
    else
        std::memcpy(_lunaddress, bytes, sizeof _lunaddress);
}

void OrbalControllerAddress::set_device_node(const char* path)
{
    std::memset(_device_node, 0, sizeof _device_node);
    // strnlen caps the copy at 1023 bytes, so the final byte stays zero from the memset and the
    // path is always terminated. A 2000-character path keeps only its first 1023 characters.
    if (path != nullptr)
        std::memcpy(_device_node, path, strnlen(path, sizeof _device_node - 1));
}

bool OrbalControllerAddress::operator==(const OrbalControllerAddress& other) const
{
    return std::memcmp(_lunaddress, other._lunaddress, sizeof _lunaddress) == 0 &&
           std::memcmp(_device_node, other._device_node, sizeof _device_node) == 0;
}

std::string OrbalControllerAddress::toString() const
{
    // The buffer is 24 bytes: the first byte prints as "xx" and each of the other seven as ":xx",
    // giving 2 + 7 × 3 = 23 characters plus snprintf's terminator.
    char text[LunAddressSize * 3];
    char* at = text;
    for (size_t i = 0; i < LunAddressSize; ++i)
        at += std::snprintf(at, text + sizeof text - at, i == 0 ? "%02x" : ":%02x",
                            static_cast<unsigned char>(_lunaddress[i]));
    return std::string(text, at);
}
