// The whole CmpiCpp object layer over the CMPI interface.
#ifndef QDT_CMPICPP_CMPICPP_H
#define QDT_CMPICPP_CMPICPP_H

#include "CmpiArgs.h"
#include "CmpiArray.h"
#include "CmpiAssociationProvider.h"
#include "CmpiBroker.h"
#include "CmpiContext.h"
#include "CmpiData.h"
#include "CmpiDateTime.h"
#include "CmpiEnumeration.h"
#include "CmpiIndicationProvider.h"
#include "CmpiInstance.h"
#include "CmpiInstanceProvider.h"
#include "CmpiMBService.h"
#include "CmpiMethodProvider.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"
#include "CmpiProvider.h"
#include "CmpiResult.h"
#include "CmpiStatus.h"
#include "CmpiTemporaries.h"

#endif
