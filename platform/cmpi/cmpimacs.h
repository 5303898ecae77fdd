/*
 * CMPI convenience macros: short forms of the function-table calls, status
 * helpers and the MI factory stubs of plain-C plug-ins.
 */
#ifndef _CMPIMACS_H_
#define _CMPIMACS_H_

#include "cmpift.h"

/* ---- Statuses ------------------------------------------------------------ */

#define CMReturn(rc)                                                                               \
    do {                                                                                           \
        CMPIStatus stat_ = {(rc), NULL};                                                           \
        return stat_;                                                                              \
    } while (0)

/* Like CMReturn, but the message is the given CMPIString pointer, stored as it is. It returns from
   the enclosing function, so it only fits functions that return CMPIStatus. The do/while(0)
   wrapper makes the macro a single statement, so it stays correct after an unbraced if that has an
   else. */
#define CMReturnWithString(rc, str)                                                                \
    do {                                                                                           \
        CMPIStatus stat_ = {(rc), (str)};                                                          \
        return stat_;                                                                              \
    } while (0)

/* The message is built by the broker's newString with NULL as its status argument, so no status
   from creating the string is seen here. b is expanded twice, once to reach eft and once as the
   first argument, so it must be an expression without side effects. */
#define CMReturnWithChars(b, rc, chars)                                                            \
    do {                                                                                           \
        CMPIStatus stat_ = {(rc), NULL};                                                           \
        stat_.msg = (b)->eft->newString((b), (chars), NULL);                                       \
        return stat_;                                                                              \
    } while (0)

/* The write happens only when st is non-NULL, so a function may take a NULL status pointer from
   callers that don't want one. The message is always reset to NULL. st is expanded three times, so
   it must not have side effects. */
#define CMSetStatus(st, rcp)                                                                       \
    do {                                                                                           \
        if (st) {                                                                                  \
            (st)->rc = (rcp);                                                                      \
            (st)->msg = NULL;                                                                      \
        }                                                                                          \
    } while (0)

/* The string pointer itself is stored in msg; no copy is made here. */
#define CMSetStatusWithString(st, rcp, string)                                                     \
    do {                                                                                           \
        if (st) {                                                                                  \
            (st)->rc = (rcp);                                                                      \
            (st)->msg = (string);                                                                  \
        }                                                                                          \
    } while (0)

/* newString is called only inside the non-NULL check. When the caller passed NULL for st, no
   string is created, and neither mb nor chars is evaluated. */
#define CMSetStatusWithChars(mb, st, rcp, chars)                                                   \
    do {                                                                                           \
        if (st) {                                                                                  \
            (st)->rc = (rcp);                                                                      \
            (st)->msg = (mb)->eft->newString((mb), (chars), NULL);                                 \
        }                                                                                          \
    } while (0)

/* ---- Data items and objects ---------------------------------------------- */

#define CMIsNullObject(o) ((o) == NULL || *((void**)(o)) == NULL)
/* v is used with '.', so it is a data struct, not a pointer. The result is the masked
   CMPI_nullValue bit, so a set flag gives a nonzero value that need not be 1; compare it with
   zero, not with 1. */
#define CMIsNullValue(v) (((v).state) & CMPI_nullValue)
/* Same masking rule as CMIsNullValue, applied to the CMPI_keyValue bit of state. */
#define CMIsKeyValue(v) (((v).state) & CMPI_keyValue)
/* The test looks only at the CMPI_ARRAY bit of type, so it is nonzero for an array of any element
   type. */
#define CMIsArray(v) (((v).type) & CMPI_ARRAY)

/* The call dispatches through the object's own function table, and o is expanded twice. The status
   goes to rc. */
#define CMClone(o, rc) ((o)->ft->clone((o), (rc)))
/* release is reached through o's own ft pointer, so o must still be a valid object when this is
   called. */
#define CMRelease(o) ((o)->ft->release((o)))

/* A string's handle is its character data; CMGetCharsPtr asks the table. */
#define CMGetCharPtr(s) ((char*)(s)->hdl)
/* Unlike CMGetCharPtr, this goes through the string's function table and can report a status
   through rc. */
#define CMGetCharsPtr(s, rc) ((s)->ft->getCharPtr((s), (rc)))

/* ---- Broker encapsulated functions --------------------------------------- */

#define CMNewInstance(b, c, rc) ((b)->eft->newInstance((b), (c), (rc)))
/* The broker macros call through b->eft, the broker's encapsulated function table. Each one
   expands b twice and passes rc on unchanged as the status out-parameter. */
#define CMNewObjectPath(b, n, c, rc) ((b)->eft->newObjectPath((b), (n), (c), (rc)))
#define CMNewString(b, s, rc) ((b)->eft->newString((b), (s), (rc)))
#define CMNewArgs(b, rc) ((b)->eft->newArgs((b), (rc)))
#define CMNewArray(b, c, t, rc) ((b)->eft->newArray((b), (c), (t), (rc)))
#define CMNewDateTime(b, rc) ((b)->eft->newDateTime((b), (rc)))
/* d and i are forwarded unchanged, in the same order as the table entry's parameters. */
#define CMNewDateTimeFromBinary(b, d, i, rc) ((b)->eft->newDateTimeFromBinary((b), (d), (i), (rc)))
#define CMNewDateTimeFromChars(b, d, rc) ((b)->eft->newDateTimeFromChars((b), (d), (rc)))
/* q, l and p are passed in the order given; rc receives the status. */
#define CMNewSelectExp(b, q, l, p, rc) ((b)->eft->newSelectExp((b), (q), (l), (p), (rc)))
#define CMClassPathIsA(b, p, pn, rc) ((b)->eft->classPathIsA((b), (p), (pn), (rc)))
/* o is cast to void*, so any object pointer can be passed without a conversion warning. */
#define CDToString(b, o, rc) ((b)->eft->toString((b), (void*)(o), (rc)))
/* Same void* cast of o as CDToString; t is passed unchanged. */
#define CDIsOfType(b, o, t, rc) ((b)->eft->isOfType((b), (void*)(o), (t), (rc)))
/* Unlike CDToString and CDIsOfType, o is passed without a cast, so it must already have the
   pointer type that getType takes. */
#define CDGetType(b, o, rc) ((b)->eft->getType((b), (o), (rc)))
/* logMessage takes no status out-parameter, so the macro yields whatever the table function
   returns. */
#define CMLogMessage(b, severity, id, text, string) ((b)->eft->logMessage((b), (severity), (id), (text), (string)))
#define CMTraceMessage(b, level, component, text, string)                                          \
    ((b)->eft->trace((b), (level), (component), (text), (string)))

/* ---- Instances, paths, args, arrays -------------------------------------- */

#define CMGetProperty(i, n, rc) ((i)->ft->getProperty((i), (n), (rc)))
/* num selects the property by position, and s is passed through as an output for its name. */
#define CMGetPropertyAt(i, num, s, rc) ((i)->ft->getPropertyAt((i), (num), (s), (rc)))
/* v is cast to CMPIValue*, so callers pass the address of a plain variable and name its type in t.
   The cast turns off the compiler's type check, so v and t must be kept matching by hand. */
#define CMSetProperty(i, n, v, t) ((i)->ft->setProperty((i), (n), (CMPIValue*)(v), (t)))
#define CMGetPropertyCount(i, rc) ((i)->ft->getPropertyCount((i), (rc)))
#define CMGetObjectPath(i, rc) ((i)->ft->getObjectPath((i), (rc)))
/* No rc parameter; the result of setObjectPath is what the macro yields. */
#define CMSetObjectPath(i, op) ((i)->ft->setObjectPath((i), (op)))
/* pl and k are forwarded unchanged to the instance's setPropertyFilter. */
#define CMSetPropertyFilter(i, pl, k) ((i)->ft->setPropertyFilter((i), (pl), (k)))

/* The object-path macros dispatch through p->ft, and p is expanded twice. */
#define CMSetHostname(p, n) ((p)->ft->setHostname((p), (n)))
#define CMGetHostname(p, rc) ((p)->ft->getHostname((p), (rc)))
#define CMSetNameSpace(p, n) ((p)->ft->setNameSpace((p), (n)))
#define CMGetNameSpace(p, rc) ((p)->ft->getNameSpace((p), (rc)))
#define CMSetClassName(p, n) ((p)->ft->setClassName((p), (n)))
#define CMGetClassName(p, rc) ((p)->ft->getClassName((p), (rc)))
/* Same CMPIValue* cast as CMSetProperty: v is the address of a value whose type must match t. */
#define CMAddKey(p, n, v, t) ((p)->ft->addKey((p), (n), (CMPIValue*)(v), (t)))
#define CMGetKey(p, n, rc) ((p)->ft->getKey((p), (n), (rc)))
/* i is the key's position, and n is passed through as an output for its name. */
#define CMGetKeyAt(p, i, n, rc) ((p)->ft->getKeyAt((p), (i), (n), (rc)))
#define CMGetKeyCount(p, rc) ((p)->ft->getKeyCount((p), (rc)))
/* The namespace is copied from the path s into p. */
#define CMSetNameSpaceFromObjectPath(p, s) ((p)->ft->setNameSpaceFromObjectPath((p), (s)))
/* Both the host and the namespace are copied from s into p. */
#define CMSetHostAndNameSpaceFromObjectPath(p, s) ((p)->ft->setHostAndNameSpaceFromObjectPath((p), (s)))

/* The same address-plus-type rule as CMSetProperty applies to v and t. */
#define CMAddArg(a, n, v, t) ((a)->ft->addArg((a), (n), (CMPIValue*)(v), (t)))
#define CMGetArg(a, n, rc) ((a)->ft->getArg((a), (n), (rc)))
/* p selects the argument by position, and n is an output for its name. */
#define CMGetArgAt(a, p, n, rc) ((a)->ft->getArgAt((a), (p), (n), (rc)))
#define CMGetArgCount(a, rc) ((a)->ft->getArgCount((a), (rc)))

/* The macro name differs from the table member: the count comes from getSize. */
#define CMGetArrayCount(a, rc) ((a)->ft->getSize((a), (rc)))
/* The type comes from the table member getSimpleType. */
#define CMGetArrayType(a, rc) ((a)->ft->getSimpleType((a), (rc)))
#define CMGetArrayElementAt(a, n, rc) ((a)->ft->getElementAt((a), (n), (rc)))
/* v is cast to CMPIValue*, so it must point to a value of type t, as with the other setters. */
#define CMSetArrayElementAt(a, n, v, t) ((a)->ft->setElementAt((a), (n), (CMPIValue*)(v), (t)))

/* getNext is usually called only after CMHasNext has reported another element on the same
   enumeration. */
#define CMGetNext(n, rc) ((n)->ft->getNext((n), (rc)))
#define CMHasNext(n, rc) ((n)->ft->hasNext((n), (rc)))
/* The enumeration's elements are returned as an array through toArray. */
#define CMToArray(n, rc) ((n)->ft->toArray((n), (rc)))

/* The date-time macros dispatch through d->ft and pass rc for status. */
#define CMGetBinaryFormat(d, rc) ((d)->ft->getBinaryFormat((d), (rc)))
#define CMGetStringFormat(d, rc) ((d)->ft->getStringFormat((d), (rc)))
#define CMIsInterval(d, rc) ((d)->ft->isInterval((d), (rc)))

/* Context entries are looked up by name here, by position in CMGetContextEntryAt, and added with
   CMAddContextEntry. */
#define CMGetContextEntry(c, n, rc) ((c)->ft->getEntry((c), (n), (rc)))
#define CMGetContextEntryAt(c, p, n, rc) ((c)->ft->getEntryAt((c), (p), (n), (rc)))
#define CMGetContextEntryCount(c, rc) ((c)->ft->getEntryCount((c), (rc)))
/* Same CMPIValue* cast and type rule as the other add and set macros. */
#define CMAddContextEntry(c, n, v, t) ((c)->ft->addEntry((c), (n), (CMPIValue*)(v), (t)))

/* ---- Results -------------------------------------------------------------- */

#define CMReturnData(r, v, t) ((r)->ft->returnData((r), (CMPIValue*)(v), (t)))
/* The result macros dispatch through r->ft. */
#define CMReturnInstance(r, i) ((r)->ft->returnInstance((r), (i)))
#define CMReturnObjectPath(r, o) ((r)->ft->returnObjectPath((r), (o)))
/* returnDone takes only r. */
#define CMReturnDone(r) ((r)->ft->returnDone((r)))
#ifdef CMPI_VER_200
/* Defined only when CMPI_VER_200 is defined, so code using CMReturnError must be built with that
   macro set. */
#  define CMReturnError(r, e) ((r)->ft->returnError((r), (e)))
#endif

/* ---- Broker up-calls ------------------------------------------------------ */

#define CBPrepareAttachThread(b, c) ((b)->bft->prepareAttachThread((b), (c)))
/* The up-call macros use b->bft, the broker's main function table, not eft as the encapsulated
   functions do. */
#define CBAttachThread(b, c) ((b)->bft->attachThread((b), (c)))
#define CBDetachThread(b, c) ((b)->bft->detachThread((b), (c)))
/* n and i are forwarded unchanged after the broker and context. */
#define CBDeliverIndication(b, c, n, i) ((b)->bft->deliverIndication((b), (c), (n), (i)))
#define CBEnumInstanceNames(b, c, p, rc) ((b)->bft->enumerateInstanceNames((b), (c), (p), (rc)))
#define CBEnumInstances(b, c, p, pr, rc) ((b)->bft->enumerateInstances((b), (c), (p), (pr), (rc)))
#define CBGetInstance(b, c, p, pr, rc) ((b)->bft->getInstance((b), (c), (p), (pr), (rc)))
#define CBCreateInstance(b, c, p, i, rc) ((b)->bft->createInstance((b), (c), (p), (i), (rc)))
/* No rc parameter; the macro yields what modifyInstance returns. */
#define CBModifyInstance(b, c, p, i, pr) ((b)->bft->modifyInstance((b), (c), (p), (i), (pr)))
/* deleteInstance also takes no status out-parameter. */
#define CBDeleteInstance(b, c, p) ((b)->bft->deleteInstance((b), (c), (p)))
#define CBExecQuery(b, c, p, l, q, rc) ((b)->bft->execQuery((b), (c), (p), (l), (q), (rc)))
/* All nine arguments are forwarded in order, with rc last for status. */
#define CBAssociators(b, c, p, acl, rcl, r, rr, pr, rc)                                           \
    ((b)->bft->associators((b), (c), (p), (acl), (rcl), (r), (rr), (pr), (rc)))
#define CBAssociatorNames(b, c, p, acl, rcl, r, rr, rc)                                           \
    ((b)->bft->associatorNames((b), (c), (p), (acl), (rcl), (r), (rr), (rc)))
#define CBReferences(b, c, p, acl, r, pr, rc) ((b)->bft->references((b), (c), (p), (acl), (r), (pr), (rc)))
#define CBReferenceNames(b, c, p, acl, r, rc) ((b)->bft->referenceNames((b), (c), (p), (acl), (r), (rc)))
#define CBInvokeMethod(b, c, p, m, ai, ao, rc) ((b)->bft->invokeMethod((b), (c), (p), (m), (ai), (ao), (rc)))
/* v is cast to CMPIValue*, so it must be the address of a value of type t. */
#define CBSetProperty(b, c, p, n, v, t) ((b)->bft->setProperty((b), (c), (p), (n), (CMPIValue*)(v), (t)))
#define CBGetProperty(b, c, p, n, rc) ((b)->bft->getProperty((b), (c), (p), (n), (rc)))

/* ---- MI factory stubs of plain-C plug-ins --------------------------------- */
/* pfx names the plug-in's functions (pfxCleanup, pfxGetInstance, ...), pn the
 * provider name of the factory, broker a variable that receives the broker and
 * hook a statement run when the factory is called. */

#define CMInstanceMIStub(pfx, pn, broker, hook)                                                    \
    static CMPIInstanceMIFT instMIFT__ = {CMPICurrentVersion,  CMPICurrentVersion,                 \
                                          "instance" #pn,      pfx##Cleanup,                       \
                                          pfx##EnumInstanceNames, pfx##EnumInstances,              \
                                          pfx##GetInstance,    pfx##CreateInstance,                \
                                          pfx##ModifyInstance, pfx##DeleteInstance,                \
                                          pfx##ExecQuery};                                         \
    CMPI_EXTERN_C CMPIInstanceMI* pn##_Create_InstanceMI(const CMPIBroker* brkr, const CMPIContext* ctx, \
                                                         CMPIStatus* rc)                           \
    {                                                                                              \
        static CMPIInstanceMI mi = {NULL, &instMIFT__};                                            \
        (void)ctx;                                                                                 \
        (void)rc;                                                                                  \
        broker = brkr;                                                                             \
        hook;                                                                                      \
        return &mi;                                                                                \
    }

/* Like the instance stub, this expands to a file-scope static table plus an exported factory. The
   plug-in must define pfxAssociationCleanup, pfxAssociators, pfxAssociatorNames, pfxReferences and
   pfxReferenceNames before using it. Stringizing and literal concatenation build the name: pn =
   Foo gives "associationFoo" and the factory Foo_Create_AssociationMI. The factory ignores ctx and
   rc, stores brkr into broker on every call, runs hook, and returns the same static MI each time.
   Because the table's name is fixed, the macro can be used only once per translation unit. */
#define CMAssociationMIStub(pfx, pn, broker, hook)                                                 \
    static CMPIAssociationMIFT assocMIFT__ = {CMPICurrentVersion, CMPICurrentVersion,              \
                                              "association" #pn,  pfx##AssociationCleanup,         \
                                              pfx##Associators,   pfx##AssociatorNames,            \
                                              pfx##References,    pfx##ReferenceNames};            \
    CMPI_EXTERN_C CMPIAssociationMI* pn##_Create_AssociationMI(const CMPIBroker* brkr,             \
                                                               const CMPIContext* ctx, CMPIStatus* rc) \
    {                                                                                              \
        static CMPIAssociationMI mi = {NULL, &assocMIFT__};                                        \
        (void)ctx;                                                                                 \
        (void)rc;                                                                                  \
        broker = brkr;                                                                             \
        hook;                                                                                      \
        return &mi;                                                                                \
    }

/* The method table needs only pfxMethodCleanup and pfxInvokeMethod. pn = Foo gives the name
   "methodFoo" and the factory Foo_Create_MethodMI. broker must be an assignable variable that
   accepts a const CMPIBroker pointer. hook may be left empty, since it expands to a lone ';'. */
#define CMMethodMIStub(pfx, pn, broker, hook)                                                      \
    static CMPIMethodMIFT methMIFT__ = {CMPICurrentVersion, CMPICurrentVersion, "method" #pn,      \
                                        pfx##MethodCleanup, pfx##InvokeMethod};                    \
    CMPI_EXTERN_C CMPIMethodMI* pn##_Create_MethodMI(const CMPIBroker* brkr, const CMPIContext* ctx, \
                                                     CMPIStatus* rc)                               \
    {                                                                                              \
        static CMPIMethodMI mi = {NULL, &methMIFT__};                                              \
        (void)ctx;                                                                                 \
        (void)rc;                                                                                  \
        broker = brkr;                                                                             \
        hook;                                                                                      \
        return &mi;                                                                                \
    }

/* This stub needs seven plug-in functions, from pfxIndicationCleanup to pfxDisableIndications, in
   the order shown. Its name prefix is capitalized, so pn = Foo gives "IndicationFoo" and the
   factory Foo_Create_IndicationMI. Every call returns the address of one static MI whose first
   member is NULL. */
#define CMIndicationMIStub(pfx, pn, broker, hook)                                                  \
    static CMPIIndicationMIFT indMIFT__ = {CMPICurrentVersion,     CMPICurrentVersion,             \
                                           "Indication" #pn,       pfx##IndicationCleanup,         \
                                           pfx##AuthorizeFilter,   pfx##MustPoll,                  \
                                           pfx##ActivateFilter,    pfx##DeActivateFilter,          \
                                           pfx##EnableIndications, pfx##DisableIndications};       \
    CMPI_EXTERN_C CMPIIndicationMI* pn##_Create_IndicationMI(const CMPIBroker* brkr,               \
                                                             const CMPIContext* ctx, CMPIStatus* rc) \
    {                                                                                              \
        static CMPIIndicationMI mi = {NULL, &indMIFT__};                                           \
        (void)ctx;                                                                                 \
        (void)rc;                                                                                  \
        broker = brkr;                                                                             \
        hook;                                                                                      \
        return &mi;                                                                                \
    }

#endif /* _CMPIMACS_H_ */
