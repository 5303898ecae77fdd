// Names the memory plug-in shares between its files.
#ifndef QDT_MEMORY_MEMORYCONSTANTS_H
#define QDT_MEMORY_MEMORYCONSTANTS_H

namespace QDT {
namespace Memory {

const char* const ProviderName = "QDTMemory";
const char* const NameSpace = "root/qkz";
const char* const IndicationClassName = "QDT_MemoryIndication";

}  // namespace Memory
}  // namespace QDT

#endif
