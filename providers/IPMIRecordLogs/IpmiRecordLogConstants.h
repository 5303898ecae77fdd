// Names of the IPMI record-log plug-in.
#ifndef QDT_IPMIRECORDLOGS_IPMIRECORDLOGCONSTANTS_H
#define QDT_IPMIRECORDLOGS_IPMIRECORDLOGCONSTANTS_H

#include "QDTConstants.h"

namespace QDT {

static const char* const SELRecordLogProviderName = "QDTSELRecordLog";
static const char* const FPLRecordLogProviderName = "QDTFPLRecordLog";

}  // namespace QDT

#endif
