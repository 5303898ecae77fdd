/*
 * Supplies the backend's default answers. Each instance, association, method and indication
 * up-call returns a not-supported status without touching its result, and each thread notice and
 * diagnostic hook does nothing. A host overrides only the calls it serves. The broker's own work
 * around attachment, arenas and strict checks goes on whether or not the notices are overridden.
 */
#include "BrokerBackend.h"

namespace Cimom {

namespace {
// Every unsupported up-call shares this one status, so the plug-in sees the same code and text
// whichever call it made.
CimStatus notSupported()
{
    return CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "not supported by this object manager");
}
}  // namespace

// Nothing is delivered into the result; the failure status alone reaches the plug-in.
CimStatus BrokerBackend::enumerateInstanceNames(const CimContext&, const CimObjectPath&, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::enumerateInstances(const CimContext&, const CimObjectPath&, const char**, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::getInstance(const CimContext&, const CimObjectPath&, const char**, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::createInstance(const CimContext&, const CimObjectPath&, const CimInstance&, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::modifyInstance(const CimContext&, const CimObjectPath&, const CimInstance&, const char**)
{
    return notSupported();
}

CimStatus BrokerBackend::deleteInstance(const CimContext&, const CimObjectPath&)
{
    return notSupported();
}

CimStatus BrokerBackend::execQuery(const CimContext&, const CimObjectPath&, const char*, const char*, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::associators(const CimContext&, const CimObjectPath&, const char*, const char*,
                                     const char*, const char*, const char**, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::associatorNames(const CimContext&, const CimObjectPath&, const char*, const char*,
                                         const char*, const char*, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::references(const CimContext&, const CimObjectPath&, const char*, const char*,
                                    const char**, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::referenceNames(const CimContext&, const CimObjectPath&, const char*, const char*,
                                        CimResult&)
{
    return notSupported();
}

// Neither out nor result is filled, so no return value and no output arguments come back.
CimStatus BrokerBackend::invokeMethod(const CimContext&, const CimObjectPath&, const char*, const CimArgs&,
                                      CimArgs&, CimResult&)
{
    return notSupported();
}

CimStatus BrokerBackend::deliverIndication(const CimContext&, const char*, const CimInstance&)
{
    return notSupported();
}

// Each notice is an empty hook; overriding one adds host work and never replaces what the broker
// has already done.
void BrokerBackend::threadPrepared(const CimContext&, const CimContext&) {}
void BrokerBackend::threadAttached(const CimContext&) {}
void BrokerBackend::threadDetached(const CimContext&) {}
// Ignoring the count leaves nothing behind: detachThread frees the attachment's arena, and with it
// the unreleased answers, either way.
void BrokerBackend::answersNotReleased(const CimContext&, size_t) {}
void BrokerBackend::propertySetOnClone(const CimInstance&, const std::string&) {}
// Plug-in diagnostics are dropped here, while brokerLogMessage and brokerTrace still report
// success to the plug-in.
void BrokerBackend::logMessage(int, const std::string&, const std::string&) {}
void BrokerBackend::trace(int, const std::string&, const std::string&) {}

}  // namespace Cimom
