/*
 * Holds one blade record, which `BladeMRA` fills as a friend, and hands out its name and bay as
 * copies. Neither getter can fail.
 */
#include "BladeDataObject.h"

BladeDataObject::BladeDataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("BladeDataObject");
    _logger.info("cxtor()");
}

BladeDataObject::~BladeDataObject()
{
    _logger.info("dxtor()");
}

int BladeDataObject::getBladeName(std::string& out) const
{
    out = _data.name;
    return 0;
}

int BladeDataObject::getBladeBay(std::string& out) const
{
    out = _data.bay;
    return 0;
}
