/* The C half of the header test: the headers compile as strict C99, the
 * standard's stub macro builds a plain-C plug-in, and the layout is recorded. */
#include "CmpiLayoutFacts.h"

const struct CmpiLayoutFact cmpiLayoutFactsC[] = {CMPI_LAYOUT_FACTS};
const size_t cmpiLayoutFactCountC = sizeof(cmpiLayoutFactsC) / sizeof(cmpiLayoutFactsC[0]);

static const CMPIBroker* stubBroker;

static CMPIStatus CStubCleanup(CMPIInstanceMI* mi, const CMPIContext* ctx, CMPIBoolean terminating)
{
    (void)mi;
    (void)ctx;
    (void)terminating;
    CMReturn(CMPI_RC_OK);
}

static CMPIStatus CStubEnumInstanceNames(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                         const CMPIObjectPath* op)
{
    (void)mi;
    (void)ctx;
    (void)op;
    CMReturnDone(rslt);
    CMReturn(CMPI_RC_OK);
}

static CMPIStatus CStubEnumInstances(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                     const CMPIObjectPath* op, const char** properties)
{
    (void)properties;
    return CStubEnumInstanceNames(mi, ctx, rslt, op);
}

static CMPIStatus CStubGetInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                   const CMPIObjectPath* op, const char** properties)
{
    (void)mi;
    (void)ctx;
    (void)rslt;
    (void)op;
    (void)properties;
    CMReturnWithChars(stubBroker, CMPI_RC_ERR_NOT_FOUND, "no such instance");
}

static CMPIStatus CStubCreateInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                      const CMPIObjectPath* op, const CMPIInstance* inst)
{
    (void)mi;
    (void)ctx;
    (void)rslt;
    (void)op;
    (void)inst;
    CMReturn(CMPI_RC_ERR_NOT_SUPPORTED);
}

static CMPIStatus CStubModifyInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                      const CMPIObjectPath* op, const CMPIInstance* inst, const char** properties)
{
    (void)properties;
    return CStubCreateInstance(mi, ctx, rslt, op, inst);
}

static CMPIStatus CStubDeleteInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                      const CMPIObjectPath* op)
{
    return CStubCreateInstance(mi, ctx, rslt, op, NULL);
}

static CMPIStatus CStubExecQuery(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                 const CMPIObjectPath* op, const char* query, const char* lang)
{
    (void)query;
    (void)lang;
    return CStubCreateInstance(mi, ctx, rslt, op, NULL);
}

CMInstanceMIStub(CStub, CStub, stubBroker, (void)0)
