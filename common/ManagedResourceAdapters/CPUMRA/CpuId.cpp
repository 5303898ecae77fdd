/*
 * Runs the processor's identification instruction, or a replacement that tests install, and
 * decodes leaves 0 and 1 into a processor signature. The replacement is a shared pointer guarded
 * by a mutex. cpuid() copies it under the lock and runs it after the lock is released, so a swap
 * during a call cannot destroy the instance in use. readProcessorSignature() asks leaf 0 for the
 * vendor text and leaf 1 for the signature.
 */
#include "CpuId.h"

#include <cpuid.h>
#include <cstring>
#include <mutex>

namespace {

std::mutex instructionMutex;
std::shared_ptr<CpuIdInstruction> installedInstruction;  // null: the processor's own

std::shared_ptr<CpuIdInstruction> currentInstruction()
{
    std::lock_guard<std::mutex> lock(instructionMutex);
    // The returned copy keeps the instruction alive even if another thread installs a new one.
    return installedInstruction;
}

const char IntelVendor[] = "GenuineIntel";

}  // namespace

void cpuid(unsigned int leaf, unsigned int* eax, unsigned int* ebx, unsigned int* ecx, unsigned int* edx)
{
    *eax = leaf;
    // Zeroed first, so any register a replacement leaves unwritten reads as zero.
    unsigned int registers[4] = {};
    if (std::shared_ptr<CpuIdInstruction> instruction = currentInstruction())
        instruction->execute(leaf, registers);
    else
        __cpuid(leaf, registers[0], registers[1], registers[2], registers[3]);
    *eax = registers[0];
    *ebx = registers[1];
    *ecx = registers[2];
    *edx = registers[3];
}

std::shared_ptr<CpuIdInstruction> cpuidInstallInstructionForTests(std::shared_ptr<CpuIdInstruction> instruction)
{
    std::lock_guard<std::mutex> lock(instructionMutex);
    std::shared_ptr<CpuIdInstruction> previous = std::move(installedInstruction);
    installedInstruction = std::move(instruction);
    // The caller gets the previous instruction back, so it can restore it later, as ScopedCpuId's
    // destructor does.
    return previous;
}

namespace QDT {

ProcessorSignature readProcessorSignature()
{
    ProcessorSignature signature;
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    cpuid(0, &eax, &ebx, &ecx, &edx);
    char vendor[12];
    std::memcpy(vendor, &ebx, 4);
    std::memcpy(vendor + 4, &edx, 4);
    std::memcpy(vendor + 8, &ecx, 4);
    // Exactly 12 bytes with no terminator, so the match against IntelVendor only succeeds on all
    // twelve characters.
    signature.vendor.assign(vendor, sizeof vendor);

    cpuid(1, &eax, &ebx, &ecx, &edx);
    if (signature.vendor == IntelVendor) {
        // Extended family and model added to the base ones, as Intel documents the display values.
        signature.family = ((eax >> 20) & 0xFF) + ((eax >> 8) & 0xF);
        // For EAX 0x000906EA: family 0 + 6 = 6, model 0x90 + 0xE = 0x9E (158), stepping 0xA.
        signature.model = ((eax >> 12) & 0xF0) + ((eax >> 4) & 0xF);
        signature.stepping = eax & 0xF;
    }
    return signature;
}

}  // namespace QDT
