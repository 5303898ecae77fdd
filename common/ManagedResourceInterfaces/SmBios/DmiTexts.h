// Texts of the coded SMBIOS fields, in this system's own wording. Each lookup
// gives null for a value its table does not hold; the decoders decide what
// text such a value leaves behind.
#ifndef QDT_DMI_TEXTS_H
#define QDT_DMI_TEXTS_H

namespace DmiTexts {

const char* cacheOpMode(int value);
const char* cacheLocation(int value);
const char* cacheErrorCorrection(int value);
const char* systemCacheType(int value);
const char* associativity(int value);
const char* chassisType(int value);
const char* chassisState(int value);
const char* chassisSecurityStatus(int value);
const char* memoryFormFactor(int value);
const char* memoryType(int value);
const char* memoryArrayLocation(int value);
const char* memoryArrayUse(int value);
const char* memoryArrayErrorCorrection(int value);
const char* processorType(int value);
const char* processorStatus(int value);
const char* processorUpgrade(int value);
const char* processorFamily(int value);

} // namespace DmiTexts

#endif
