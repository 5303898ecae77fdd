/*
 * Base constructors and destructors for the RXL adapter and its data objects, which only extend
 * the log source and log their life, plus two factories.
 */
#include "RXLMRA.h"

#include "RXLMRALogEntry.h"

RXLMRA::RXLMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("RXLMRA");
    _logger.info("cxtor()");
}

RXLMRA::~RXLMRA()
{
    _logger.info("dxtor()");
}

RXLMRADataObject::RXLMRADataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("RXLMRADataObject");
    _logger.info("cxtor()");
}

RXLMRADataObject::~RXLMRADataObject()
{
    _logger.info("dxtor()");
}

RXLMRA* RXLMRAFactory(Logger& logger)
{
    logger.info("RXLMRAFactory()");
    // Both factories give an RXLMRALogEntry; they differ only in the message they log.
    return new RXLMRALogEntry(logger);
}

RXLMRA* RXLMRALogEntryFactory(Logger& logger)
{
    logger.info("RXLMRALogEntryFactory()");
    return new RXLMRALogEntry(logger);
}
