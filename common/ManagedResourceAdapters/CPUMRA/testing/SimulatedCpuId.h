// A processor for tests behind cpuid(): the vendor text of leaf 0 and the
// signature (EAX) of leaf 1 are the test's. Installed for the life of a
// ScopedCpuId; other leaves answer zeros.
#ifndef QDT_SIMULATED_CPU_ID_H
#define QDT_SIMULATED_CPU_ID_H

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "CpuId.h"

class SimulatedCpuId : public CpuIdInstruction {
public:
    SimulatedCpuId(const std::string& vendor, unsigned int signature) : _signature(signature)
    {
        std::memcpy(_vendor, vendor.data(), vendor.size() < sizeof _vendor ? vendor.size() : sizeof _vendor);
    }

    void execute(unsigned int leaf, unsigned int registers[4]) override
    {
        ++_calls;
        registers[0] = registers[1] = registers[2] = registers[3] = 0;
        if (leaf == 0) {
            registers[0] = 1;  // the highest standard leaf
            std::memcpy(&registers[1], _vendor, 4);
            std::memcpy(&registers[3], _vendor + 4, 4);
            std::memcpy(&registers[2], _vendor + 8, 4);
        } else if (leaf == 1) {
            registers[0] = _signature;
        }
    }
    int calls() const { return _calls.load(); }

private:
    char _vendor[12] = {};
    unsigned int _signature;
    std::atomic<int> _calls{0};
};

class ScopedCpuId {
public:
    ScopedCpuId(const std::string& vendor, unsigned int signature)
        : _cpu(std::make_shared<SimulatedCpuId>(vendor, signature)), _previous(cpuidInstallInstructionForTests(_cpu))
    {
    }
    ~ScopedCpuId() { cpuidInstallInstructionForTests(_previous); }
    ScopedCpuId(const ScopedCpuId&) = delete;
    ScopedCpuId& operator=(const ScopedCpuId&) = delete;

    SimulatedCpuId& cpu() { return *_cpu; }

private:
    std::shared_ptr<SimulatedCpuId> _cpu;
    std::shared_ptr<CpuIdInstruction> _previous;
};

#endif
