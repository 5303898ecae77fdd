// Names the executive plug-in answers to and uses.
#ifndef QDT_EXECUTIVE_EXECUTIVECONSTANTS_H
#define QDT_EXECUTIVE_EXECUTIVECONSTANTS_H

namespace QDT {

static const char* const ExecutiveProviderName = "QDTExecutive";
// Where the worker registrations and the status instance live.
static const char* const ExecutiveNameSpace = "root/qkz";
static const char* const WorkerRegistrationBaseClass = "QDT_AutoStart";
// A request for either class starts the scheduler.
static const char* const ExecutiveTriggerClasses[] = {"QDT_AutoStartOrvantaInterop", "QDT_AutoStartOrvantaRootInterop"};
static const char* const ExecutiveStatusClassName = "QDT_ExecutiveStatus";
static const char* const WorkerKeyProperty = "ProviderName";
// Marks the scheduler thread's context; nothing reads it back.
static const char* const ExecutiveContextEntry = "qdtexecutive";

}  // namespace QDT

#endif
