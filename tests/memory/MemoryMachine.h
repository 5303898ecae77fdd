// The machine whose memory the memory plug-in reads in one test program: this
// machine, or a server whose SMBIOS table is a fixture and which has no
// memory service of the maker's. The tests compare the plug-in with what the
// SMBIOS reader finds, and each program links the definition of
// makeMemoryMachine it runs on.
#ifndef QDT_TESTS_MEMORY_MEMORY_MACHINE_H
#define QDT_TESTS_MEMORY_MEMORY_MACHINE_H

#include <memory>

class MemoryMachine {
public:
    virtual ~MemoryMachine() = default;
};

// Installs the machine's firmware for as long as it lives.
std::unique_ptr<MemoryMachine> makeMemoryMachine();

#endif
