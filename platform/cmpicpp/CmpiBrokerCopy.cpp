/*
 * Rebuilds objects through the broker's factory functions by reading each part of the source and
 * setting it on a fresh object, rather than cloning. HandedOverValue uses these copies. For an
 * object-valued CmpiData it stores the copy in its own CMPIValue and points at that. Scalars and
 * text keep the CmpiData's own value pointer. A factory that returns null, or a failing get or set
 * along the way, throws CmpiStatus.
 */
#include "CmpiBrokerCopy.h"

#include "CmpiCall.h"

namespace CmpiCpp {
namespace detail {

namespace {

// The value pointer of a setter for data a getter returned (null for a null value).
const CMPIValue* valueOf(const CMPIData& data)
{
    // Passing null to a setter makes the copy hold a null of the same type rather than a zero
    // value.
    return (data.state & CMPI_nullValue) ? nullptr : &data.value;
}

CMPIArray* brokerCopy(const CMPIBroker* mb, const CMPIArray* array)
{
    const CMPICount size = call(array->ft->getSize, array);
    // newArray takes the element type, so the array flag is masked off.
    const CMPIType type = call(array->ft->getSimpleType, array) & ~CMPI_ARRAY;
    CMPIArray* copy = call(mb->eft->newArray, mb, size, type);
    if (!copy)
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "the broker made no array");
    for (CMPICount i = 0; i < size; ++i) {
        const CMPIData element = call(array->ft->getElementAt, array, i);
        // The array copies what it is given.
        check(copy->ft->setElementAt(copy, i, valueOf(element), element.type));
    }
    return copy;
}

CMPIString* brokerCopy(const CMPIBroker* mb, const CMPIString* string)
{
    // The text is copied out and back in, so a null source string becomes an empty broker string
    // through textOf.
    CMPIString* copy = call(mb->eft->newString, mb, textOf(string).c_str());
    if (!copy)
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "the broker made no string");
    return copy;
}

CMPIDateTime* brokerCopy(const CMPIBroker* mb, const CMPIDateTime* dateTime)
{
    // The date-time is carried across as its binary value plus the interval flag, which
    // newDateTimeFromBinary takes back.
    const CMPIUint64 binary = call(dateTime->ft->getBinaryFormat, dateTime);
    const CMPIBoolean interval = call(dateTime->ft->isInterval, dateTime);
    CMPIDateTime* copy = call(mb->eft->newDateTimeFromBinary, mb, binary, interval);
    if (!copy)
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "the broker made no date-time");
    return copy;
}

}  // namespace

CMPIObjectPath* brokerCopy(const CMPIBroker* mb, const CMPIObjectPath* path)
{
    // The path is created from namespace and class name first. Host and keys are added afterwards,
    // and an empty host is left unset.
    CMPIObjectPath* copy = call(mb->eft->newObjectPath, mb, textOf(call(path->ft->getNameSpace, path)).c_str(),
                                textOf(call(path->ft->getClassName, path)).c_str());
    if (!copy)
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "the broker made no object path");
    const std::string host = textOf(call(path->ft->getHostname, path));
    if (!host.empty())
        check(copy->ft->setHostname(copy, host.c_str()));
    const CMPICount keys = call(path->ft->getKeyCount, path);
    for (CMPICount i = 0; i < keys; ++i) {
        CMPIString* name = nullptr;
        const CMPIData key = call(path->ft->getKeyAt, path, i, &name);
        check(copy->ft->addKey(copy, textOf(name).c_str(), valueOf(key), key.type));
    }
    return copy;
}

CMPIInstance* brokerCopy(const CMPIBroker* mb, const CMPIInstance* instance)
{
    // The new instance starts from the source's object path, and the properties are then set one
    // by one by name.
    CMPIInstance* copy = call(mb->eft->newInstance, mb, call(instance->ft->getObjectPath, instance));
    if (!copy)
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "the broker made no instance");
    const CMPICount properties = call(instance->ft->getPropertyCount, instance);
    for (CMPICount i = 0; i < properties; ++i) {
        CMPIString* name = nullptr;
        const CMPIData property = call(instance->ft->getPropertyAt, instance, i, &name);
        check(copy->ft->setProperty(copy, textOf(name).c_str(), valueOf(property), property.type));
    }
    return copy;
}

HandedOverValue::HandedOverValue(const CMPIBroker* mb, const CmpiData& value)
    : _pointer(value.valuePointer()), _type(value.toCMPI().type)
{
    if (value.isNull())
        return;
    const CMPIValue& v = value.toCMPI().value;
    // The array flag is combined with the element type, so arrays must be caught before the
    // switch, which would match none of its cases.
    if (_type & CMPI_ARRAY) {
        _copy.array = brokerCopy(mb, v.array);
    } else {
        switch (_type) {
        case CMPI_string: _copy.string = brokerCopy(mb, v.string); break;
        case CMPI_dateTime: _copy.dateTime = brokerCopy(mb, v.dateTime); break;
        case CMPI_ref: _copy.ref = brokerCopy(mb, v.ref); break;
        case CMPI_instance: _copy.inst = brokerCopy(mb, v.inst); break;
        case CMPI_args:
        case CMPI_enumeration:
            // Arguments and enumerations have no broker copy here and are refused.
            throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED,
                             "a " + CmpiData::typeToString(_type) + " value cannot be handed over");
        default: return;  // scalars and text: the object manager copies them
        }
    }
    // The pointer now refers to the member _copy, so it is valid only while this HandedOverValue
    // exists.
    _pointer = &_copy;
}

}  // namespace detail
}  // namespace CmpiCpp
