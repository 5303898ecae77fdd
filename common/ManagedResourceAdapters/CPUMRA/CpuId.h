// The processor's identification instruction (cpuid) and what the CPU adapter
// takes from it: the vendor text and, for Intel processors, the display
// family, model and stepping. The instruction answers for the processor that
// runs the code, so it says the same for every socket of a server.
#ifndef QDT_CPU_ID_H
#define QDT_CPU_ID_H

#include <memory>
#include <string>

// Stores `leaf` through `eax`, runs the instruction with that leaf (no
// sub-leaf) and stores the registers EAX, EBX, ECX and EDX it leaves.
void cpuid(unsigned int leaf, unsigned int* eax, unsigned int* ebx, unsigned int* ecx, unsigned int* edx);

// What stands behind cpuid(): the processor's own instruction unless a test
// installed another.
class CpuIdInstruction {
public:
    virtual ~CpuIdInstruction() = default;
    // The registers EAX, EBX, ECX and EDX, in that order, for `leaf`.
    virtual void execute(unsigned int leaf, unsigned int registers[4]) = 0;
};

// Test seam: every cpuid() from now on runs `instruction`; null restores the
// processor's own. Gives the one installed before.
std::shared_ptr<CpuIdInstruction> cpuidInstallInstructionForTests(std::shared_ptr<CpuIdInstruction> instruction);

namespace QDT {

struct ProcessorSignature {
    std::string vendor;  // the 12 characters of leaf 0: EBX, EDX, ECX
    // Display values of leaf 1's EAX; 0 unless the vendor is "GenuineIntel".
    unsigned int family = 0;
    unsigned int model = 0;
    unsigned int stepping = 0;
};

// Asks cpuid() for leaves 0 and 1.
ProcessorSignature readProcessorSignature();

}  // namespace QDT

#endif
