/*
 * Presents one HBA's port group, keyed by an InstanceID made of the prefix QKZ: and the node WWN
 * text the adapter gives.
 */
#include "QDT_FCHBALogicalPortGroup.h"

#include "FCHBAConstants.h"

namespace QDT {

QDT_FCHBALogicalPortGroup::QDT_FCHBALogicalPortGroup(Logger& logger, const std::string& nameSpace,
                                                     FcHbaAdapter* adapter)
    : FCHBAElement(logger, nameSpace, FCHBA::LogicalPortGroupClassName), _adapter(adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBALogicalPortGroup::_path(const std::string& nodeWWN) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    // getPath and getInstance both build their keys here, so they match.
    path.addKey("InstanceID", "QKZ:" + nodeWWN);
    return path;
}

CmpiCpp::CmpiObjectPath QDT_FCHBALogicalPortGroup::getPath()
{
    return _path(_adapter->nodeWWNtoString());
}

CmpiCpp::CmpiInstance QDT_FCHBALogicalPortGroup::getInstance()
{
    // The WWN is read once, so the path key, InstanceID and Name all carry the same text; for a
    // WWN text W the InstanceID is QKZ:W.
    const std::string nodeWWN = _adapter->nodeWWNtoString();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(nodeWWN));
    instance.addProperty("Description", "Grouping of all FC Ports for this HBA");
    instance.addProperty("Caption", "Logical Port Group");
    instance.addProperty("ElementName", "Logical Port Group");
    instance.addProperty("InstanceID", "QKZ:" + nodeWWN);
    instance.addProperty("Name", nodeWWN);
    instance.addProperty("NameFormat", "WWN");
    return instance;
}

}  // namespace QDT
