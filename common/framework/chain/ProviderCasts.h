// Each layer of a provider chain holds the next one as a plain CmpiProvider.
// These casts give it the kind an operation needs, and turn a missing kind
// into a CMPI failure (status 100) instead of a crash.
#ifndef QDT_CHAIN_PROVIDERCASTS_H
#define QDT_CHAIN_PROVIDERCASTS_H

#include "CmpiAssociationProvider.h"
#include "CmpiIndicationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiMethodProvider.h"

namespace QDT {

// Status 100 with "Not an instance provider" etc. when provider is null or lacks the kind.
CmpiCpp::CmpiInstanceProvider* asInstanceProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiAssociationProvider* asAssociationProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiMethodProvider* asMethodProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiIndicationProvider* asIndicationProvider(CmpiCpp::CmpiProvider* provider);

}  // namespace QDT

#endif
