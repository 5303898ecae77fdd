/*
 * Implements the three result wrappers. Each deliver writes a line describing the value, passes
 * the value to the wrapped result and then counts it. Path, instance and untyped-data deliveries
 * first ask the logger whether info lines are written, so their text is built only when it will
 * appear; the scalar overloads format directly. The method-result overloads share _forward, so the
 * count rises only after the wrapped result has accepted the value.
 */
#include "LoggedResults.h"

namespace {

// Turns a null C string into empty text, so a null value logs as "[char*]" with nothing after it
// instead of handing null to %s.
const char* textOf(const char* value)
{
    return value ? value : "";
}

// Marks array data, so a CmpiData holding an array logs its type as "[type array]" before the
// value text.
const char* arraySuffix(const CmpiCpp::CmpiData& value)
{
    return value.isArray() ? " array" : "";
}

}  // namespace

LoggedObjectPathResult::LoggedObjectPathResult(Logger& logger, CmpiCpp::CmpiObjectPathResult& result)
    : _logger(logger), _result(result)
{
}

// The text of a path costs more than its delivery: built only when the line is written.
void LoggedObjectPathResult::deliver(const CmpiCpp::CmpiObjectPath& path)
{
    if (_logger.writes(Logger::InfoMask))
        _logger.info("deliver(%s)", path.str().c_str());
    // The caller's result receives the path before the count rises, so a delivery that throws is
    // not counted.
    _result.deliver(path);
    ++_count;
}

LoggedInstanceResult::LoggedInstanceResult(Logger& logger, CmpiCpp::CmpiInstanceResult& result)
    : _logger(logger), _result(result)
{
}

void LoggedInstanceResult::deliver(const CmpiCpp::CmpiInstance& instance)
{
    if (_logger.writes(Logger::InfoMask))
        _logger.info("deliver(%s)", instance.getPath().str().c_str());
    _result.deliver(instance);
    ++_count;
}

LoggedMethodResult::LoggedMethodResult(Logger& logger, CmpiCpp::CmpiMethodResult& result)
    : _logger(logger), _result(result)
{
}

template <class... Args>
void LoggedMethodResult::_forward(const Args&... args)
{
    // All arguments go, in order, to the wrapped result's deliver overload that matches their
    // types.
    _result.deliver(args...);
    ++_count;
}

// Unnamed values: the method's return value.

void LoggedMethodResult::deliver(const CmpiCpp::CmpiData& value)
{
    // The type text comes from typeToString, with " array" added for array values, and the value
    // text from str(); all of it is built only when info lines are written.
    if (_logger.writes(Logger::InfoMask))
        _logger.info("deliver([%s%s]%s)", CmpiCpp::CmpiData::typeToString(value.getType()).c_str(),
                     arraySuffix(value), value.str().c_str());
    _forward(value);
}

void LoggedMethodResult::deliver(uint8_t value)
{
    // Narrow integers are widened to unsigned or int to match %u and %i, so a value of 200 logs as
    // deliver([uint8]200).
    _logger.info("deliver([uint8]%u)", static_cast<unsigned>(value));
    _forward(value);
}

void LoggedMethodResult::deliver(int8_t value)
{
    _logger.info("deliver([sint8]%i)", static_cast<int>(value));
    _forward(value);
}

void LoggedMethodResult::deliver(uint16_t value)
{
    _logger.info("deliver([uint16]%u)", static_cast<unsigned>(value));
    _forward(value);
}

void LoggedMethodResult::deliver(int16_t value)
{
    _logger.info("deliver([sint16]%i)", static_cast<int>(value));
    _forward(value);
}

void LoggedMethodResult::deliver(uint32_t value)
{
    _logger.info("deliver([uint32]%u)", value);
    _forward(value);
}

void LoggedMethodResult::deliver(int32_t value)
{
    _logger.info("deliver([sint32]%i)", value);
    _forward(value);
}

void LoggedMethodResult::deliver(uint64_t value)
{
    // Cast to unsigned long to match %lu, so 5000000000 logs in full wherever unsigned long holds
    // 64 bits.
    _logger.info("deliver([uint64]%lu)", static_cast<unsigned long>(value));
    _forward(value);
}

void LoggedMethodResult::deliver(int64_t value)
{
    _logger.info("deliver([sint64]%li)", static_cast<long>(value));
    _forward(value);
}

void LoggedMethodResult::deliver(float value)
{
    // A float is widened to double to match %f.
    _logger.info("deliver([real32]%f)", static_cast<double>(value));
    _forward(value);
}

void LoggedMethodResult::deliver(double value)
{
    _logger.info("deliver([real64]%f)", value);
    _forward(value);
}

void LoggedMethodResult::deliver(bool value)
{
    // A bool logs as 1 or 0, for example deliver([bool]1).
    _logger.info("deliver([bool]%d)", value ? 1 : 0);
    _forward(value);
}

void LoggedMethodResult::deliver(const char* value)
{
    // A null pointer is still forwarded as it is; only the log text is replaced.
    _logger.info("deliver([char*]%s)", textOf(value));
    _forward(value);
}

void LoggedMethodResult::deliver(const std::string& value)
{
    _logger.info("deliver([string]%s)", value.c_str());
    _forward(value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiObjectPath& value)
{
    _logger.info("deliver([obj]%s)", value.str().c_str());
    _forward(value);
}

// Named values: output arguments. The real64 and bool lines have always lacked
// their closing parenthesis; log readers match them as they are.

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, const CmpiCpp::CmpiData& value)
{
    // Named deliveries put the argument name first, so an output argument rc logs as
    // deliver(rc=[type]value).
    _logger.info("deliver(%s=[%s%s]%s)", name.str().c_str(),
                 CmpiCpp::CmpiData::typeToString(value.getType()).c_str(), arraySuffix(value), value.str().c_str());
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, uint8_t value)
{
    _logger.info("deliver(%s=[uint8]%u)", name.str().c_str(), static_cast<unsigned>(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, int8_t value)
{
    _logger.info("deliver(%s=[sint8]%i)", name.str().c_str(), static_cast<int>(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, uint16_t value)
{
    _logger.info("deliver(%s=[uint16]%u)", name.str().c_str(), static_cast<unsigned>(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, int16_t value)
{
    _logger.info("deliver(%s=[sint16]%i)", name.str().c_str(), static_cast<int>(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, uint32_t value)
{
    _logger.info("deliver(%s=[uint32]%u)", name.str().c_str(), value);
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, int32_t value)
{
    _logger.info("deliver(%s=[sint32]%i)", name.str().c_str(), value);
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, uint64_t value)
{
    _logger.info("deliver(%s=[uint64]%lu)", name.str().c_str(), static_cast<unsigned long>(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, int64_t value)
{
    _logger.info("deliver(%s=[sint64]%li)", name.str().c_str(), static_cast<long>(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, float value)
{
    _logger.info("deliver(%s=[real32]%f)", name.str().c_str(), static_cast<double>(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, double value)
{
    _logger.info("deliver(%s=[real64]%f", name.str().c_str(), value);
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, bool value)
{
    _logger.info("deliver(%s=[bool]%d", name.str().c_str(), value ? 1 : 0);
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, const char* value)
{
    // As with the unnamed overload, a null value is logged as empty text and forwarded unchanged.
    _logger.info("deliver(%s=[char*]%s)", name.str().c_str(), textOf(value));
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, const std::string& value)
{
    _logger.info("deliver(%s=[string]%s)", name.str().c_str(), value.c_str());
    _forward(name, value);
}

void LoggedMethodResult::deliver(const CmpiCpp::CmpiName& name, const CmpiCpp::CmpiObjectPath& value)
{
    _logger.info("deliver(%s=[obj]%s)", name.str().c_str(), value.str().c_str());
    _forward(name, value);
}
