// What sets the two IPMI record logs apart, the system event log (SEL) and
// the forward-progress log (FPL): their adapter, their CIM classes and
// texts. The log, entry, association and provider templates take one of
// these as their parameter, so each log is a row here and nothing more.
#ifndef QDT_IPMIRECORDLOGS_IPMILOGKINDS_H
#define QDT_IPMIRECORDLOGS_IPMILOGKINDS_H

#include <cstdint>

#include "AssociationShape.h"
#include "FPLLogMRA.h"
#include "Logger.h"
#include "SELLogMRA.h"

namespace QDT {

struct IpmiLogTexts {
    const char* logClass;
    const char* logName;         // also the log's Caption and ElementName
    const char* logDescription;
    const char* logInstanceID;   // "QKZ:" + class + ":1", the only InstanceID of the log
    uint16_t overwritePolicy;
    const char* entryClass;
    const char* entryText;       // an entry's Caption and Description; its ElementName adds the record ID
    const char* eventClassProperty;  // the entry's class-of-event property, spelt as each log's class has it
    uint16_t eventClass;
    const char* managesRecordClass;
    const char* useOfLogClass;
};

struct SelLog {
    using Adapter = SELLogMRA;
    using Record = SELLogMRADataObject;
    static constexpr IpmiLogTexts texts{"QDT_SELRecordLog", "SEL record log", "System Event Log",
                                        "QKZ:QDT_SELRecordLog:1", 7 /* never overwrites */, "QDT_SELLogEntry",
                                        "SEL record log entry", "Majorclass", 12, "QDT_SELLogManagesRecord",
                                        "QDT_SELUseOfLog"};
    static constexpr bool entriesHaveSeverity = true;
    static constexpr bool managesRecordLogsConstruction = false;
    static Adapter* newAdapter(Logger& logger) { return SELLogMRAFactory(logger); }
    static const AssociationShape& managesRecordShape();
    static const AssociationShape& useOfLogShape();
};

struct FplLog {
    using Adapter = FPLLogMRA;
    using Record = FPLLogMRADataObject;
    static constexpr IpmiLogTexts texts{"QDT_FPLRecordLog", "FPL record log", "Forward Progress Log",
                                        "QKZ:QDT_FPLRecordLog:1", 2 /* wraps when full */, "QDT_FPLLogEntry",
                                        "FPL record log entry", "MajorClass", 11, "QDT_FPLLogManagesRecord",
                                        "QDT_FPLUseOfLog"};
    static constexpr bool entriesHaveSeverity = false;
    static constexpr bool managesRecordLogsConstruction = true;
    static Adapter* newAdapter(Logger& logger) { return FPLLogMRAFactory(logger); }
    static const AssociationShape& managesRecordShape();
    static const AssociationShape& useOfLogShape();
};

}  // namespace QDT

#endif
