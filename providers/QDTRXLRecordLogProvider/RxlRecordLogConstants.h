// Names and texts of the RXL record-log plug-in.
#ifndef QDT_RXLRECORDLOG_RXLRECORDLOGCONSTANTS_H
#define QDT_RXLRECORDLOG_RXLRECORDLOGCONSTANTS_H

namespace QDT {

// The name the plug-in answers to as a provider, kept apart from the class names below.
static const char* const RXLRecordLogProviderName = "QDTRXLRecordLog";

namespace Rxl {

static const char* const LogClassName = "QDT_RXLRecordLog";
static const char* const LogName = "RXL record log";
static const char* const LogDescription = "Recorded eXtended Log";
static const char* const LogInstanceID = "QKZ:QDT_RXLRecordLog:1";
static const char* const EntryClassName = "QDT_RXLLogEntry";
// Both prefixes end in a separator, so whatever is appended to them reads as a part of its own.
static const char* const EntryInstanceIDPrefix = "QKZ:QDT_RXLLogEntry:";
static const char* const EntryElementNamePrefix = "RXL record log entry ";
// RxlLogAssociations.cpp builds each association's shape from its name; the record association
// also appends its name to its log source.
static const char* const LogManagesRecordClassName = "QDT_RXLLogManagesRecord";
static const char* const UseOfLogClassName = "QDT_RXLUseOfLog";

}  // namespace Rxl
}  // namespace QDT

#endif
