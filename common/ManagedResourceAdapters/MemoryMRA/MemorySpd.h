// Decoders of the SPD bytes a memory module's FRU record carries (JEDEC byte
// numbering). Each reads only the bytes the record holds: a field past its
// end gives no value, which is 0 for numbers and the empty text.
#ifndef QDT_MEMORY_SPD_H
#define QDT_MEMORY_SPD_H

#include <string>

#include "kabmc.h"

// SPD of DDR2 and earlier (FRU kind 2). Always 0.
int decodeLegacySpd(const BMC_FRU_t& record, unsigned char& memoryType, std::string& partNumber,
                    std::string& serialNumber, int& cycleNs, int& clockMhz, unsigned long& capacityMb,
                    unsigned short& widthBits);
// DDR3 SPD (FRU kind 3): no timing or width is taken from it. Always 0.
int decodeDdr3Spd(const BMC_FRU_t& record, unsigned char& memoryType, std::string& partNumber,
                  std::string& serialNumber, int& cycleNs, int& clockMhz, unsigned long& capacityMb,
                  unsigned short& widthBits);

#endif
