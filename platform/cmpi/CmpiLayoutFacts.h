/* Layout facts of the CMPI headers as one compiler sees them, so the test can
 * compare the C and the C++ view of the same binary interface. */
#ifndef CMPI_LAYOUT_FACTS_H
#define CMPI_LAYOUT_FACTS_H

#include <stddef.h>

#include "cmpimacs.h"

#ifdef __cplusplus
extern "C" {
#endif

struct CmpiLayoutFact {
    const char* name;
    size_t value;
};

#define CMPI_LAYOUT_SIZE(type) {"sizeof " #type, sizeof(type)}
#define CMPI_LAYOUT_SLOT(type, member) {#type "." #member, offsetof(type, member)}

/* The same list expands in C and in C++; the test checks both against the standard. */
#define CMPI_LAYOUT_FACTS                                                                          \
    CMPI_LAYOUT_SIZE(CMPIValue), CMPI_LAYOUT_SIZE(CMPIData), CMPI_LAYOUT_SIZE(CMPIStatus),         \
        CMPI_LAYOUT_SIZE(CMPIBroker), CMPI_LAYOUT_SIZE(CMPIInstance), CMPI_LAYOUT_SIZE(CMPIString), \
        CMPI_LAYOUT_SIZE(CMPIBrokerFT), CMPI_LAYOUT_SIZE(CMPIBrokerEncFT),                         \
        CMPI_LAYOUT_SIZE(CMPIBrokerExtFT), CMPI_LAYOUT_SIZE(CMPIBrokerMemFT),                      \
        CMPI_LAYOUT_SIZE(CMPIContextFT), CMPI_LAYOUT_SIZE(CMPIResultFT), CMPI_LAYOUT_SIZE(CMPIErrorFT), \
        CMPI_LAYOUT_SIZE(CMPIInstanceFT), CMPI_LAYOUT_SIZE(CMPIObjectPathFT),                      \
        CMPI_LAYOUT_SIZE(CMPISelectExpFT), CMPI_LAYOUT_SIZE(CMPISelectCondFT),                     \
        CMPI_LAYOUT_SIZE(CMPISubCondFT), CMPI_LAYOUT_SIZE(CMPIPredicateFT), CMPI_LAYOUT_SIZE(CMPIArgsFT), \
        CMPI_LAYOUT_SIZE(CMPIStringFT), CMPI_LAYOUT_SIZE(CMPIArrayFT), CMPI_LAYOUT_SIZE(CMPIEnumerationFT), \
        CMPI_LAYOUT_SIZE(CMPIDateTimeFT), CMPI_LAYOUT_SIZE(CMPIInstanceMIFT),                      \
        CMPI_LAYOUT_SIZE(CMPIAssociationMIFT), CMPI_LAYOUT_SIZE(CMPIMethodMIFT),                   \
        CMPI_LAYOUT_SIZE(CMPIPropertyMIFT), CMPI_LAYOUT_SIZE(CMPIIndicationMIFT),                  \
        CMPI_LAYOUT_SLOT(CMPIData, value), CMPI_LAYOUT_SLOT(CMPIBroker, mft),                      \
        CMPI_LAYOUT_SLOT(CMPIBrokerFT, prepareAttachThread), CMPI_LAYOUT_SLOT(CMPIBrokerFT, invokeMethod), \
        CMPI_LAYOUT_SLOT(CMPIBrokerEncFT, classPathIsA), CMPI_LAYOUT_SLOT(CMPIBrokerEncFT, getMessage2), \
        CMPI_LAYOUT_SLOT(CMPIContextFT, addEntry), CMPI_LAYOUT_SLOT(CMPIResultFT, returnDone),     \
        CMPI_LAYOUT_SLOT(CMPIInstanceFT, getObjectPath), CMPI_LAYOUT_SLOT(CMPIObjectPathFT, getKey), \
        CMPI_LAYOUT_SLOT(CMPIObjectPathFT, toString), CMPI_LAYOUT_SLOT(CMPIArgsFT, getArgCount),   \
        CMPI_LAYOUT_SLOT(CMPIArrayFT, setElementAt), CMPI_LAYOUT_SLOT(CMPIDateTimeFT, isInterval), \
        CMPI_LAYOUT_SLOT(CMPIInstanceMIFT, cleanup), CMPI_LAYOUT_SLOT(CMPIInstanceMIFT, getInstance), \
        CMPI_LAYOUT_SLOT(CMPIAssociationMIFT, referenceNames), CMPI_LAYOUT_SLOT(CMPIMethodMIFT, invokeMethod), \
        CMPI_LAYOUT_SLOT(CMPIIndicationMIFT, enableIndications)

/* Defined by the C translation unit of the test. */
extern const struct CmpiLayoutFact cmpiLayoutFactsC[];
extern const size_t cmpiLayoutFactCountC;
/* A plain-C instance provider made with the standard's stub macro. */
CMPIInstanceMI* CStub_Create_InstanceMI(const CMPIBroker* brkr, const CMPIContext* ctx, CMPIStatus* rc);

#ifdef __cplusplus
}
#endif

#endif
