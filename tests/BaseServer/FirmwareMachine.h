// The machine whose firmware the base-server plug-in reads in one test
// program: this machine, or one whose SMBIOS table is a fixture. The tests
// compare the plug-in with what the SMBIOS reader finds wherever the process
// reads, and each program links the definition of makeFirmwareMachine it runs on.
#ifndef QDT_TESTS_BASESERVER_FIRMWARE_MACHINE_H
#define QDT_TESTS_BASESERVER_FIRMWARE_MACHINE_H

#include <memory>

class FirmwareMachine {
public:
    virtual ~FirmwareMachine() = default;
};

// Installs the machine's firmware for as long as it lives.
std::unique_ptr<FirmwareMachine> makeFirmwareMachine();

#endif
