/*
 * Builds each log kind's association shapes from its class names the first time they are asked
 * for. Each function-local static is initialised once, thread-safely under C++11, and the returned
 * reference stays valid for the life of the program.
 */
#include "IpmiLogKinds.h"

#include "CIM_LogManagesRecord.h"
#include "CIM_UseOfLog.h"

namespace QDT {

const AssociationShape& SelLog::managesRecordShape()
{
    static const AssociationShape shape = CIM_LogManagesRecord::shape(texts.managesRecordClass);
    return shape;
}

const AssociationShape& SelLog::useOfLogShape()
{
    static const AssociationShape shape = CIM_UseOfLog::shape(texts.useOfLogClass);
    return shape;
}

const AssociationShape& FplLog::managesRecordShape()
{
    static const AssociationShape shape = CIM_LogManagesRecord::shape(texts.managesRecordClass);
    return shape;
}

const AssociationShape& FplLog::useOfLogShape()
{
    static const AssociationShape shape = CIM_UseOfLog::shape(texts.useOfLogClass);
    return shape;
}

}  // namespace QDT
