// The broker's encapsulated-function table: factories of the data types,
// class tests, text forms and the plug-ins' diagnostics.
#include <cstring>

#include "Broker.h"
#include "CimArray.h"
#include "CimDateTime.h"
#include "CimEnumeration.h"
#include "CimSelectExp.h"
#include "CimString.h"

namespace Cimom {

namespace {

// A null or foreign string yields empty text instead of an error.
std::string stringText(const CMPIString* s)
{
    const CimString* string = CimString::from(s);
    return string ? string->text() : std::string();
}

// The object behind any encapsulated pointer of ours, or null. Every face
// starts with {hdl, ft}; the table tells whether the owner slot follows.
CimObject* anyObject(const void* object)
{
    // A null pointer is refused at once.
    if (!object)
        return nullptr;
    struct {
        void* hdl;
        const void* ft;
    } head;
    // The first two pointer-sized slots are copied out rather than cast, so no type is assumed
    // before the table is recognised.
    std::memcpy(&head, object, sizeof head);
    const void* const tables[] = {
        CimString::functionTable(),   CimDateTime::functionTable(),    CimArray::functionTable(),
        CimObjectPath::functionTable(), CimInstance::functionTable(),  CimArgs::functionTable(),
        CimContext::functionTable(),  CimEnumeration::functionTable(), CimResult::functionTable(),
        CimSelectExp::functionTable(),
    };
    // Only a face whose function table is one of the ten known ones is accepted; its next
    // pointer-sized slot, just past the header, holds the owning CimObject.
    for (const void* table : tables) {
        if (head.ft == table) {
            CimObject* owner = nullptr;
            std::memcpy(&owner, static_cast<const char*>(object) + sizeof head, sizeof owner);
            return owner;
        }
    }
    return nullptr;
}

// Callers that need an object get an invalid-parameter error instead of a null.
CimObject& anyObjectArg(const void* object)
{
    CimObject* found = anyObject(object);
    if (!found)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "not an object of this object manager");
    return *found;
}

// Every factory checks its broker first.
template <class R, class Body>
R factory(const CMPIBroker* mb, CMPIStatus* rc, Body&& body)
{
    // brokerOf throws before body runs, so nothing is made for a foreign broker; guard turns the
    // error into rc and a null return.
    return guard<R>(rc, nullptr, [&] {
        brokerOf(mb);
        return body();
    });
}

CMPIInstance* brokerNewInstance(const CMPIBroker* mb, const CMPIObjectPath* op, CMPIStatus* rc)
{
    return factory<CMPIInstance*>(mb, rc, [&] {
        const CimObjectPath* path = CimObjectPath::from(op);
        if (!path)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "invalid object path");
        // The instance is made in the calling thread's current arena.
        return makeInArena<CimInstance>(*path)->cmpi();
    });
}

CMPIObjectPath* brokerNewObjectPath(const CMPIBroker* mb, const char* ns, const char* cn, CMPIStatus* rc)
{
    return factory<CMPIObjectPath*>(mb, rc, [&] { return makeInArena<CimObjectPath>(textOrEmpty(ns), textOrEmpty(cn))->cmpi(); });
}

CMPIArgs* brokerNewArgs(const CMPIBroker* mb, CMPIStatus* rc)
{
    return factory<CMPIArgs*>(mb, rc, [&] { return makeInArena<CimArgs>()->cmpi(); });
}

CMPIString* brokerNewString(const CMPIBroker* mb, const char* data, CMPIStatus* rc)
{
    return factory<CMPIString*>(mb, rc, [&] { return CimString::make(textOrEmpty(data)); });
}

CMPIArray* brokerNewArray(const CMPIBroker* mb, CMPICount max, CMPIType type, CMPIStatus* rc)
{
    return factory<CMPIArray*>(mb, rc, [&] { return makeInArena<CimArray>(max, type)->cmpi(); });
}

CMPIDateTime* brokerNewDateTime(const CMPIBroker* mb, CMPIStatus* rc)
{
    return factory<CMPIDateTime*>(mb, rc, [&] { return makeInArena<CimDateTime>(CimDateTime::now())->cmpi(); });
}

CMPIDateTime* brokerNewDateTimeFromBinary(const CMPIBroker* mb, CMPIUint64 binTime, CMPIBoolean interval,
                                          CMPIStatus* rc)
{
    // Any non-zero CMPIBoolean counts as an interval.
    return factory<CMPIDateTime*>(mb, rc,
                                  [&] { return makeInArena<CimDateTime>(binTime, interval != 0)->cmpi(); });
}

CMPIDateTime* brokerNewDateTimeFromChars(const CMPIBroker* mb, const char* utcTime, CMPIStatus* rc)
{
    return factory<CMPIDateTime*>(mb, rc, [&] {
        // A null text is refused before parsing is attempted.
        if (!utcTime)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "no date-time text");
        return makeInArena<CimDateTime>(CimDateTime::parse(utcTime))->cmpi();
    });
}

CMPISelectExp* brokerNewSelectExp(const CMPIBroker* mb, const char* query, const char* lang,
                                  CMPIArray** projection, CMPIStatus* rc)
{
    // projection is cleared before any check, so the caller finds null on failure as well; this
    // function never fills it.
    if (projection)
        *projection = nullptr;
    return factory<CMPISelectExp*>(mb, rc, [&] {
        // A missing query or language is reported as an invalid query rather than an invalid
        // parameter.
        if (!query || !lang)
            throw CimError(CMPI_RC_ERR_INVALID_QUERY, "query or language missing");
        return makeInArena<CimSelectExp>(query, lang)->cmpi();
    });
}

CMPIBoolean brokerClassPathIsA(const CMPIBroker* mb, const CMPIObjectPath* op, const char* type, CMPIStatus* rc)
{
    return guard<CMPIBoolean>(rc, 0, [&] {
        const Broker& broker = brokerOf(mb);
        const CimObjectPath* path = CimObjectPath::from(op);
        if (!path || !type)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "object path or class name missing");
        // Only the path's class name is tested against the broker's class hierarchy.
        return CMPIBoolean(broker.classes().isA(path->className(), type) ? 1 : 0);
    });
}

CMPIString* brokerToString(const CMPIBroker* mb, const void* object, CMPIStatus* rc)
{
    return factory<CMPIString*>(mb, rc, [&] { return CimString::make(anyObjectArg(object).toString()); });
}

CMPIBoolean brokerIsOfType(const CMPIBroker* mb, const void* object, const char* type, CMPIStatus* rc)
{
    return guard<CMPIBoolean>(rc, 0, [&] {
        brokerOf(mb);
        // With a null type the test short-circuits to 0 before the object is examined, so even a
        // foreign object gets no error; otherwise the object's type name must match exactly.
        return CMPIBoolean(type && std::strcmp(anyObjectArg(object).typeName(), type) == 0 ? 1 : 0);
    });
}

CMPIString* brokerGetType(const CMPIBroker* mb, const void* object, CMPIStatus* rc)
{
    return factory<CMPIString*>(mb, rc, [&] { return CimString::make(anyObjectArg(object).typeName()); });
}

// No message catalogues here: the default text is the message.
CMPIString* brokerGetMessage(const CMPIBroker* mb, const char*, const char* defMsg, CMPIStatus* rc, CMPICount, ...)
{
    // The message id and any insert values are ignored; the default text goes through
    // brokerNewString, including its broker check.
    return brokerNewString(mb, defMsg, rc);
}

CMPIStatus brokerLogMessage(const CMPIBroker* mb, int severity, const char* id, const char* text,
                            const CMPIString* string)
{
    // With no backend installed the message is dropped and the status still reports success; text
    // takes precedence over string.
    return guardStatus([&] {
        if (BrokerBackend* backend = brokerOf(mb).backend())
            backend->logMessage(severity, textOrEmpty(id), text ? text : stringText(string));
    });
}

CMPIStatus brokerTrace(const CMPIBroker* mb, int level, const char* component, const char* text,
                       const CMPIString* string)
{
    return guardStatus([&] {
        if (BrokerBackend* backend = brokerOf(mb).backend())
            backend->trace(level, textOrEmpty(component), text ? text : stringText(string));
    });
}

// Always fails with not-supported, without checking the broker.
CMPIError* brokerNewCMPIError(const CMPIBroker*, const char*, const char*, const char*, const CMPIErrorSeverity,
                              const CMPIErrorProbableCause, const CMPIrc, CMPIStatus* rc)
{
    setStatus(rc, CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "extended errors are not supported"));
    return nullptr;
}

CMPIStatus brokerOpenMessageFile(const CMPIBroker* mb, const char*, CMPIMsgFileHandle* msgFileHandle)
{
    // Opening yields a null handle, which the close and getMessage2 entries accept because they
    // never read it.
    return guardStatus([&] {
        brokerOf(mb);
        if (msgFileHandle)
            *msgFileHandle = nullptr;
    });
}

CMPIStatus brokerCloseMessageFile(const CMPIBroker* mb, const CMPIMsgFileHandle)
{
    return guardStatus([&] { brokerOf(mb); });
}

CMPIString* brokerGetMessage2(const CMPIBroker* mb, const char*, const CMPIMsgFileHandle, const char* defMsg,
                              CMPIStatus* rc, CMPICount, ...)
{
    // The file handle and the insert values are ignored, just as in brokerGetMessage.
    return brokerNewString(mb, defMsg, rc);
}

// Filled by position, so the order of entries must follow the field order of CMPIBrokerEncFT.
CMPIBrokerEncFT factoryFT = {
    CMPICurrentVersion,
    brokerNewInstance,
    brokerNewObjectPath,
    brokerNewArgs,
    brokerNewString,
    brokerNewArray,
    brokerNewDateTime,
    brokerNewDateTimeFromBinary,
    brokerNewDateTimeFromChars,
    brokerNewSelectExp,
    brokerClassPathIsA,
    brokerToString,
    brokerIsOfType,
    brokerGetType,
    brokerGetMessage,
    brokerLogMessage,
    brokerTrace,
    brokerNewCMPIError,
    brokerOpenMessageFile,
    brokerCloseMessageFile,
    brokerGetMessage2,
};

}  // namespace

CMPIBrokerEncFT* brokerFactoryTable()
{
    return &factoryFT;
}

}  // namespace Cimom
