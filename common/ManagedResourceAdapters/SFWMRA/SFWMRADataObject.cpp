/*
 * Constructor and destructor only tag the logger with this class and log themselves.
 */
#include "SFWMRADataObject.h"

SFWMRADataObject::SFWMRADataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("SFWMRADataObject");
    _logger.info("cxtor()");
}

SFWMRADataObject::~SFWMRADataObject()
{
    _logger.info("dxtor()");
}
