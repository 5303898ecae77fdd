// Texts of the library's results and of the IPMI completion codes.
#include <cstdio>

#include "kabmc.h"

namespace {

struct ErrorText {
    int code;
    const char* text;
};

// Library result codes and IPMI completion codes share one table, so a completion code passed
// through as a result, such as 0xC1, gets its IPMI text.
const ErrorText ErrorTexts[] = {
    {BMC_E_OK, "Success"},
    {0xC0, "BMC busy"},
    {0xC1, "Invalid command"},
    {0xC2, "Command invalid for given LUN"},
    {0xC3, "Timeout while processing command"},
    {0xC4, "Out of space"},
    {0xC5, "Reservation canceled or invalid reservation ID"},
    {0xC6, "Request data truncated"},
    {0xC7, "Request data length invalid"},
    {0xC8, "Request data field length limit exceeded"},
    {0xC9, "Parameter out of range"},
    {0xCA, "Cannot return number of requested data bytes"},
    {BMC_E_NOT_PRESENT, "Requested sensor, data, or record not present"},
    {0xCC, "Invalid data field in request"},
    {0xCD, "Command illegal for specified sensor or record type"},
    {0xCE, "Command response could not be provided"},
    {0xCF, "Cannot execute duplicated request"},
    {0xD0, "SDR repository in update mode"},
    {0xD1, "Device in firmware update mode"},
    {0xD2, "BMC initialization in progress"},
    {0xD3, "Destination unavailable"},
    {0xD4, "Insufficient privilege level"},
    {0xD5, "Command not supported in present state"},
    {0xFF, "Unspecified error"},
    {BMC_E_NO_DEVICE, "No management controller found"},
    {BMC_E_INVALID_ARGUMENT, "Invalid argument"},
    {BMC_E_NOT_OPEN, "BMC session not open"},
    {BMC_E_NOT_SUPPORTED, "Operation not supported by the management controller"},
    {BMC_E_TIMEOUT, "Management controller did not answer in time"},
    {BMC_E_BUFFER_TOO_SMALL, "Value truncated to the buffer"},
    {BMC_E_INTERRUPTED, "Command interrupted"},
    {BMC_E_BAD_REPLY, "Malformed reply from the management controller"},
    {BMC_E_DEVICE_ERROR, "Management controller device error"},
    {BMC_E_FRU_PARTIAL, "FRU read with errors"},
    {BMC_E_AGAIN, "Sensor busy, try again"},
};

}  // namespace

extern "C" const char* BMC_strerror(int code)
{
    // A linear search where the first entry with the code wins.
    for (const ErrorText& entry : ErrorTexts)
        if (entry.code == code)
            return entry.text;
    // Each thread has its own buffer, but a later unknown code on the same thread overwrites the
    // text returned earlier.
    thread_local char unknown[40];
    // The code is printed as unsigned hex, so -5 reads "Unknown BMC error 0xfffffffb", well within
    // the 40 bytes.
    std::snprintf(unknown, sizeof unknown, "Unknown BMC error 0x%x", static_cast<unsigned int>(code));
    return unknown;
}
