// Names the processor plug-in answers to and serves.
#ifndef QDT_CPU_CPUCONSTANTS_H
#define QDT_CPU_CPUCONSTANTS_H

namespace QDT {

// The name the processor provider registers under.
constexpr const char* CPUProviderName = "QDTCPU";
// The namespace for every class named below.
constexpr const char* CPUNameSpace = "root/qkz";
constexpr const char* AutoStartCPUClassName = "QDT_AutoStartCPU";
// Class names the provider serves; the collection groups the processors.
constexpr const char* ProcessorClassName = "QDT_Processor";
constexpr const char* ProcessorCollectionClassName = "QDT_ProcessorCollection";
constexpr const char* HostedProcessorCollectionClassName = "QDT_HostedProcessorCollection";
constexpr const char* MemberOfProcessorCollectionClassName = "QDT_MemberOfProcessorCollection";
// The indication class the provider names.
constexpr const char* CPUIndicationClassName = "QDT_CPUIndication";

}  // namespace QDT

#endif
