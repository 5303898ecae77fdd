/*
 * Turns command-line words into one CIM request on a Host and prints the answer. CimomCli::run
 * reads the global options, looks up the operation word in Operations, and checks everything that
 * needs no plug-in before it starts the host. Each operation handler parses its arguments with
 * parseObjectPath and the typed-value helpers, calls the matching Host request, and prints the
 * Answer. Each handler returns through conclude, which sets the exit status. A CimError thrown
 * anywhere inside an operation becomes a usage message with status Usage. For watch, SIGINT and
 * SIGTERM are blocked before the host starts, so that only waitForStop receives them.
 */
#include "CimomCli.h"

#include <csignal>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <utility>

#include "CimDateTime.h"
#include "CimNames.h"
#include "CimText.h"
#include "Host.h"

namespace Cimom {

namespace {

constexpr const char* Program = "qdt-cimom";

// What an operation receives: the host, its arguments after the operation
// word, and where to write.
struct Call {
    // Every member is a reference, so a Call is only valid while run's host, argument vector and
    // streams are alive.
    Host& host;
    const std::vector<std::string>& args;
    std::ostream& out;
    std::ostream& err;
};

// One row of the Operations table: findOperation matches name, _usage prints arguments and
// summary, and run does the work and returns an exit status.
struct Operation {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(Call& call);
};

// Filters of the association operations: "-ac Class -arc Class -ar Role -arr Role".
struct AssociationFilters {
    std::string assocClass, resultClass, role, resultRole;
};

// Reads flag/value pairs starting at args[1], because args[0] is the path. With references true,
// only -arc and -ar are accepted. A flag without a value, or an unknown flag, throws. A repeated
// flag keeps its last value. Example: {path, -ar, Antecedent, -arc, QDT_Port} gives role
// Antecedent and resultClass QDT_Port.
AssociationFilters associationFilters(const std::vector<std::string>& args, bool references)
{
    AssociationFilters filters;
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size())
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "option " + flag + " needs a value");
        std::string* target = flag == "-arc" ? &filters.resultClass
                              : flag == "-ar" ? &filters.role
                              : !references && flag == "-ac" ? &filters.assocClass
                              : !references && flag == "-arr" ? &filters.resultRole
                                                               : nullptr;
        if (!target)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "unknown option " + flag);
        *target = args[i + 1];
    }
    return filters;
}

// The path is always the first operation argument; an empty list throws here rather than handing
// parseObjectPath nothing.
CimObjectPath pathArgument(const std::vector<std::string>& args)
{
    if (args.empty())
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "an object path is needed, such as root/qkz:QDT_Class");
    return parseObjectPath(args[0]);
}

// used counts the arguments already consumed; the first surplus one is named in the error.
void noMoreArguments(const std::vector<std::string>& args, size_t used)
{
    if (args.size() > used)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "unexpected argument " + args[used]);
}

// Prints what went wrong and gives the exit status.
int conclude(Call& call, const Answer& answer)
{
    // Provider failures are printed even when the request as a whole succeeded, and they alone
    // make the status Failed; a failed request's status is printed after them.
    for (const std::string& failure : answer.providerFailures)
        call.err << Program << ": " << failure << "\n";
    if (!answer.ok()) {
        call.err << Program << ": " << statusText(answer.status) << "\n";
        return CimomCli::Failed;
    }
    return answer.providerFailures.empty() ? CimomCli::Ok : CimomCli::Failed;
}

int printInstances(Call& call, const Answer& answer)
{
    // Instances the answer carries are printed even when it also reports a failure; conclude then
    // decides the exit status.
    for (const CimInstance* instance : answer.instances())
        call.out << mofText(*instance) << "\n";
    return conclude(call, answer);
}

int printPaths(Call& call, const Answer& answer)
{
    for (const CimObjectPath* path : answer.paths())
        call.out << pathText(*path) << "\n";
    return conclude(call, answer);
}

int enumerateInstances(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    noMoreArguments(call.args, 1);
    return printInstances(call, call.host.enumerateInstances(path));
}

int enumerateInstanceNames(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    noMoreArguments(call.args, 1);
    return printPaths(call, call.host.enumerateInstanceNames(path));
}

int getInstance(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    noMoreArguments(call.args, 1);
    return printInstances(call, call.host.getInstance(path));
}

// Unlike the enumerate operations, words after the path are read as filters rather than refused;
// an absent filter is passed on as an empty string.
int associators(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    const AssociationFilters f = associationFilters(call.args, false);
    return printInstances(call, call.host.associators(path, f.assocClass, f.resultClass, f.role, f.resultRole));
}

int associatorNames(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    const AssociationFilters f = associationFilters(call.args, false);
    return printPaths(call, call.host.associatorNames(path, f.assocClass, f.resultClass, f.role, f.resultRole));
}

int references(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    const AssociationFilters f = associationFilters(call.args, true);
    // Only the result class and role reach the host; -ac and -arr were already refused because
    // references was true.
    return printInstances(call, call.host.references(path, f.resultClass, f.role));
}

int referenceNames(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    const AssociationFilters f = associationFilters(call.args, true);
    return printPaths(call, call.host.referenceNames(path, f.resultClass, f.role));
}

// The CIM types a command-line value may be given as.
struct TypeName {
    const char* name;
    CMPIType type;
};
// The names accepted as "type:" prefixes and listed in usage and error texts; findType and
// typePrefix search it in this order.
const TypeName TypeNames[] = {
    {"uint8", CMPI_uint8},   {"uint16", CMPI_uint16}, {"uint32", CMPI_uint32}, {"uint64", CMPI_uint64},
    {"sint8", CMPI_sint8},   {"sint16", CMPI_sint16}, {"sint32", CMPI_sint32}, {"sint64", CMPI_sint64},
    {"boolean", CMPI_boolean}, {"string", CMPI_string}, {"datetime", CMPI_dateTime},
};

const TypeName* findType(CMPIType type)
{
    // Reverse lookup from CMPI type to its entry; null for any type not listed in TypeNames.
    for (const TypeName& each : TypeNames)
        if (each.type == type)
            return &each;
    return nullptr;
}

const char* typeName(CMPIType type)
{
    const TypeName* known = findType(type);
    // Falls back to a generic phrase so that error texts still read for an unlisted type.
    return known ? known->name : "this type";
}

// A command-line value of the given CIM type: integers within the type's
// range, true or false, text as it stands (or quoted), a CIM date-time text.
CimValue valueOfType(CMPIType type, const std::string& text)
{
    // A leading quote means a quoted literal with escapes, which parseValue reads and may refuse.
    // Any other text is kept verbatim, so string:5 stays the text 5 rather than becoming an
    // integer.
    if (type == CMPI_string)
        return !text.empty() && text[0] == '"' ? parseValue(text) : CimValue::string(text);
    // Errors from CimDateTime::parse propagate to the caller unchanged.
    if (type == CMPI_dateTime)
        return CimValue::object(CMPI_dateTime, std::make_unique<CimDateTime>(CimDateTime::parse(text)));
    const CimValue parsed = parseValue(text);
    if (type == CMPI_boolean) {
        if (parsed.type() != CMPI_boolean)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "\"" + text + "\" is not true or false");
        return parsed;
    }
    // low is only consulted for a negative value and high only for a non-negative one.
    struct Range {
        CMPIType type;
        bool isSigned;
        int64_t low;
        uint64_t high;
    };
    static const Range ranges[] = {
        {CMPI_uint8, false, 0, UINT8_MAX},           {CMPI_uint16, false, 0, UINT16_MAX},
        {CMPI_uint32, false, 0, UINT32_MAX},         {CMPI_uint64, false, 0, UINT64_MAX},
        {CMPI_sint8, true, INT8_MIN, INT8_MAX},      {CMPI_sint16, true, INT16_MIN, INT16_MAX},
        {CMPI_sint32, true, INT32_MIN, INT32_MAX},   {CMPI_sint64, true, INT64_MIN, INT64_MAX},
    };
    for (const Range& range : ranges) {
        if (range.type != type)
            continue;
        // parseValue yields sint64 only for negative integers and uint64 for non-negative ones, so
        // the type alone tells the sign.
        const bool negative = parsed.type() == CMPI_sint64;
        if (parsed.type() != CMPI_uint64 && !negative)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "\"" + text + "\" is not an integer");
        // A negative value fits only a signed type, down to its minimum. A non-negative value is
        // compared as unsigned with the maximum. For sint8, 127 fits and 128 fails; -129 fails
        // because -129 >= -128 is false. uint8 refuses -1 because it is not signed.
        const bool fits = negative ? range.isSigned && parsed.scalar().sint64 >= range.low
                                   : parsed.scalar().uint64 <= range.high;
        if (!fits)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER,
                           "\"" + text + "\" is out of range for " + typeName(type));
        // For a signed type, a non-negative value is at most its maximum, so the cast to int64_t
        // below keeps it exactly.
        const uint64_t unsignedValue = parsed.scalar().uint64;
        const int64_t signedValue = negative ? parsed.scalar().sint64 : static_cast<int64_t>(unsignedValue);
        // Zero-initialised so the union's bytes that the chosen member leaves unused are defined.
        CMPIValue value{};
        // The narrowing casts keep every value, because fits has already bounded it to the target
        // type.
        switch (type) {
        case CMPI_uint8: value.uint8 = static_cast<CMPIUint8>(unsignedValue); break;
        case CMPI_uint16: value.uint16 = static_cast<CMPIUint16>(unsignedValue); break;
        case CMPI_uint32: value.uint32 = static_cast<CMPIUint32>(unsignedValue); break;
        case CMPI_uint64: value.uint64 = unsignedValue; break;
        case CMPI_sint8: value.sint8 = static_cast<CMPISint8>(signedValue); break;
        case CMPI_sint16: value.sint16 = static_cast<CMPISint16>(signedValue); break;
        case CMPI_sint32: value.sint32 = static_cast<CMPISint32>(signedValue); break;
        default: value.sint64 = signedValue; break;
        }
        return CimValue::fromCMPI(&value, type);
    }
    // Reached for any type that is not string, datetime or boolean and has no Range entry, such as
    // a served property of another type.
    throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "a value of this type cannot be given on the command line");
}

// The CIM type a "type:value" text names, if it names one. A prefix shaped
// like a numbered CIM type that is not one of TypeNames (uint128, sint7,
// real32, char16) is refused rather than passed on as text; any other text
// ("Note: x", "Ref: 5", "root/qkz:QDT_Class") has no type.
const TypeName* typePrefix(const std::string& text, std::string& value)
{
    // Only the first colon splits, so the value after it may itself contain colons.
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return nullptr;
    // Compared lowercased, so UINT32:5 is read as uint32:5.
    const std::string prefix = lowerCase(text.substr(0, colon));
    for (const TypeName& each : TypeNames) {
        if (prefix == each.name) {
            value = text.substr(colon + 1);
            return &each;
        }
    }
    // True when the prefix is the stem followed by one or more digits and nothing else. uint128
    // and char16 match; uint and uintx do not.
    const auto numbered = [&](const std::string& stem) {
        return prefix.size() > stem.size() && prefix.compare(0, stem.size(), stem) == 0 &&
               prefix.find_first_not_of("0123456789", stem.size()) == std::string::npos;
    };
    if (numbered("uint") || numbered("sint") || numbered("real") || numbered("char")) {
        std::string known;
        for (const TypeName& each : TypeNames)
            known += std::string(known.empty() ? "" : " ") + each.name;
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER,
                       "\"" + text.substr(0, colon) + "\" is not a type this command takes; the types are: " + known);
    }
    // Examples are root/qkz:QDT_Class or Note: x, whose prefixes are neither a type nor numbered;
    // the caller reads the whole text untyped.
    return nullptr;
}

// A method argument: "type:value" with one of the CIM type names, else
// typed by its look (integers as 64-bit, true/false, text).
CimValue argumentValue(const std::string& text)
{
    std::string value;
    // With a prefix the value must fit that type; without one parseValue types it by its look, so
    // Count=5 arrives as uint64 and Count=uint32:5 as uint32.
    if (const TypeName* type = typePrefix(text, value))
        return valueOfType(type->type, value);
    return parseValue(text);
}

// A property value of mi: typed as the served property (a "type:value" text
// must name that type), or by its look when the instance lacks the property.
CimValue propertyValue(const std::string& name, const CimValue* current, const std::string& text)
{
    // There is no served property to follow, so the value is typed as a method argument would be.
    if (!current)
        return argumentValue(text);
    std::string value;
    const TypeName* type = typePrefix(text, value);
    // An untyped value takes the served property's type, so Size=5 on a uint16 property becomes
    // uint16 5. Size=70000 is refused as out of range.
    if (!type)
        return valueOfType(current->type(), text);
    // Example: Size=uint32:5 on a uint16 property throws "property Size is uint16, not uint32".
    if (type->type != current->type()) {
        const TypeName* actual = findType(current->type());
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "property " + name + " is " +
                                                          (actual ? std::string(actual->name) + ", not " : "not ") +
                                                          type->name);
    }
    return valueOfType(type->type, value);
}

int invokeMethod(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    // The method name must be a valid CIM name; a missing name and a malformed one give the same
    // error.
    if (call.args.size() < 2 || !isCimName(call.args[1]))
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "a method name is needed after the object path");
    const std::string& method = call.args[1];
    CimArgs in;
    for (size_t i = 2; i < call.args.size(); ++i) {
        const std::string& arg = call.args[i];
        // The split is at the first '=', so a value may itself contain '='; the part before it
        // must be a CIM name.
        const size_t equals = arg.find('=');
        if (equals == std::string::npos || !isCimName(arg.substr(0, equals)))
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "method argument \"" + arg + "\" is not name=value");
        in.set(arg.substr(0, equals), argumentValue(arg.substr(equals + 1)));
    }
    const Answer answer = call.host.invokeMethod(path, method, in);
    if (answer.ok()) {
        // The first item of the answer is the method's return value; the output arguments follow,
        // one per line in MOF-like form.
        call.out << method << " returned " << (answer.items.empty() ? "nothing" : valueText(answer.items.front()))
                 << "\n";
        for (const auto& arg : answer.out.args().entries())
            call.out << "    " << arg.name << " = " << valueText(arg.value) << ";\n";
    }
    return conclude(call, answer);
}

// The instance as its provider serves it, with the named properties set to
// the given values, sent back with those names as the property list.
int modifyInstance(Call& call)
{
    const CimObjectPath path = pathArgument(call.args);
    if (call.args.size() < 2)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "property values (name=value) are needed after the object path");
    // Every name=value is checked before any request is made, so a malformed argument fails
    // without reaching a provider.
    std::vector<std::pair<std::string, std::string>> changes;
    for (size_t i = 1; i < call.args.size(); ++i) {
        const std::string& arg = call.args[i];
        const size_t equals = arg.find('=');
        if (equals == std::string::npos || !isCimName(arg.substr(0, equals)))
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "property value \"" + arg + "\" is not name=value");
        changes.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
    }
    const Answer served = call.host.getInstance(path);
    // If the instance cannot be fetched, its status and failures are reported as the result of mi.
    if (!served.ok() || served.instances().empty())
        return conclude(call, served);
    // A copy of the first served instance is modified, not the answer's own object.
    CimInstance instance(*served.instances().front());
    // Pointers into the strings held by changes, which outlive the modify call; the list ends in a
    // null pointer, as a CMPI property list does.
    std::vector<const char*> names;
    for (const auto& change : changes) {
        const CimValue* current = instance.properties().find(change.first);
        // Typed as the served property is: the instance a client modifies is the one it was given.
        instance.setProperty(change.first, propertyValue(change.first, current, change.second));
        names.push_back(change.first.c_str());
    }
    names.push_back(nullptr);
    const Answer answer = call.host.modifyInstance(instance, names.data());
    if (answer.ok())
        call.out << "modified " << pathText(instance.path()) << "\n";
    return conclude(call, answer);
}

// Waits for SIGINT or SIGTERM (blocked before any thread started), or until
// the seconds pass when given.
void waitForStop(const std::string& seconds)
{
    // The signals must already be blocked in every thread, or their default action could end the
    // process before this wait takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    if (seconds.empty()) {
        // A wait that fails, for example one that is interrupted, is retried until a stop signal
        // arrives.
        while (sigwaitinfo(&stopSignals, nullptr) < 0) {
        }
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The deadline is taken on the monotonic clock, so setting the wall clock neither shortens nor
    // lengthens the wait. seconds has already passed validSeconds in run.
    const double end = now.tv_sec + now.tv_nsec / 1e9 + std::strtod(seconds.c_str(), nullptr);
    while (true) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double left = end - (now.tv_sec + now.tv_nsec / 1e9);
        if (left <= 0)
            return;
        // The time left is split into whole seconds and nanoseconds: 2.5 seconds left gives {2,
        // 500000000}.
        const timespec wait{static_cast<time_t>(left), static_cast<long>((left - static_cast<time_t>(left)) * 1e9)};
        // A stop signal ends the wait. A timeout or interruption loops, and the loop ends once no
        // time is left.
        if (sigtimedwait(&stopSignals, nullptr, &wait) >= 0)
            return;
    }
}

bool validSeconds(const std::string& text)
{
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The whole text must be a number greater than 0 and at most 1e7; "5s", "0" and "" are
    // refused.
    return !text.empty() && end && *end == '\0' && seconds > 0 && seconds <= 1e7;
}

int watch(Call& call)
{
    const std::string seconds = call.args.empty() ? std::string() : call.args[0];
    noMoreArguments(call.args, 1);
    // The callback may run on plug-in threads, so printing and count share one mutex, which is
    // also held when count is read at the end.
    std::mutex printing;
    size_t count = 0;
    // The callback captures locals of this frame by reference, so the host is stopped and the
    // callback unsubscribed before watch returns.
    const int subscription = call.host.subscribe([&](const std::string& nameSpace, const CimInstance& indication) {
        std::lock_guard<std::mutex> lock(printing);
        ++count;
        call.out << "// indication for " << nameSpace << "\n" << mofText(indication) << std::endl;
    });
    waitForStop(seconds);
    // Stopped while still subscribed: the alerts providers send as they stop are shown too.
    call.host.stop();
    call.host.unsubscribe(subscription);
    std::lock_guard<std::mutex> lock(printing);
    call.err << Program << ": stopped after " << count << " indication" << (count == 1 ? "" : "s") << "\n";
    return CimomCli::Ok;
}

// Subscribing enables indications, which starts the plug-ins' periodic work;
// the subscription lasts until the host stops.
void letPluginsRun(Host& host, const std::string& seconds)
{
    // The subscription id is dropped and never unsubscribed; the callback discards every
    // indication.
    host.subscribe([](const std::string&, const CimInstance&) {});
    // This thread only sleeps while the plug-ins' own threads do their periodic work; seconds has
    // already passed validSeconds in run.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::strtod(seconds.c_str(), nullptr)));
}

// Listed by usage in this order; findOperation takes the first exact, case-sensitive match.
const Operation Operations[] = {
    {"ei", "<path>", "enumerate instances of a class and its subclasses", enumerateInstances},
    {"ein", "<path>", "enumerate instance names", enumerateInstanceNames},
    {"gi", "<path>", "get an instance", getInstance},
    {"a", "<path> [-ac class] [-arc class] [-ar role] [-arr role]", "associators", associators},
    {"an", "<path> [-ac class] [-arc class] [-ar role] [-arr role]", "associator names", associatorNames},
    {"r", "<path> [-arc class] [-ar role]", "references", references},
    {"rn", "<path> [-arc class] [-ar role]", "reference names", referenceNames},
    {"mi", "<path> name=[type:]value [name=[type:]value ...]",
     "modify an instance: set the named properties (a type given must be the property's)", modifyInstance},
    {"cm", "<path> <method> [name=[type:]value ...]", "invoke an extrinsic method", invokeMethod},
    {"watch", "[seconds]", "let the plug-ins work and print indications until interrupted", watch},
};

const Operation* findOperation(const std::string& name)
{
    for (const Operation& operation : Operations)
        if (name == operation.name)
            return &operation;
    return nullptr;
}

std::vector<std::string> words(const std::string& text)
{
    // Splits on any run of whitespace; leading and trailing whitespace gives no empty words.
    std::istringstream in(text);
    std::vector<std::string> found;
    for (std::string word; in >> word;)
        found.push_back(word);
    return found;
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a directory is accepted.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// With a problem, writes it and a hint to see --help to the error stream and returns Usage. With
// none, writes the help text to the output stream and returns Ok.
int CimomCli::_usage(const std::string& problem)
{
    if (!problem.empty()) {
        _err << Program << ": " << problem << "\n" << Program << ": see " << Program << " --help\n";
        return Usage;
    }
    std::ostream& to = _out;
    to << "usage: " << Program << " --plugins <dir> [--run <seconds>] <operation> [arguments]\n"
       << "  --run lets the plug-ins' periodic work run that long before the operation\n"
       << "  <path> is written like root/qkz:QDT_Class.Key=\"value\",Other=5\n"
       << "  unquoted key values: integers, true/false, else text\n"
       << "  method arguments and property values are name=value as key values are,\n"
       << "  or name=type:value with a CIM type:\n"
       << "    uint8 uint16 uint32 uint64 sint8 sint16 sint32 sint64 boolean string datetime\n"
       << "    (e.g. Duration=uint32:5, When=datetime:20260101120000.000000+000)\n"
       << "operations:\n";
    for (const Operation& operation : Operations)
        to << "  " << operation.name << " " << operation.arguments << "\n      " << operation.summary << "\n";
    return Ok;
}

int CimomCli::run(const std::vector<std::string>& args)
{
    std::string pluginDir;
    std::string runSeconds;
    std::vector<std::string> rest;
    // Options are read only until the first other word. From then on every word belongs to the
    // operation, even one that looks like an option: in "ei P --help", --help goes to ei, which
    // refuses it.
    for (size_t i = 0; i < args.size(); ++i) {
        if (!rest.empty()) {
            rest.push_back(args[i]);
        } else if (args[i] == "-h" || args[i] == "--help") {
            return _usage({});
        } else if (args[i] == "--plugins") {
            // ++i steps onto the option's value; reaching the end means the value is missing.
            if (++i == args.size())
                return _usage("--plugins needs a directory");
            pluginDir = args[i];
        } else if (args[i] == "--run") {
            if (++i == args.size() || !validSeconds(args[i]))
                return _usage("--run needs a number of seconds");
            runSeconds = args[i];
        } else if (args[i].compare(0, 10, "--plugins=") == 0) {
            pluginDir = args[i].substr(10);
        } else {
            rest.push_back(args[i]);
        }
    }
    // "ei root/qkz:QDT_Class" given as one argument reads as two.
    if (rest.size() == 1 && rest[0].find_first_of(" \t") != std::string::npos)
        rest = words(rest[0]);
    // Every check that needs no plug-in comes before the host starts, so a usage error loads
    // nothing.
    if (pluginDir.empty())
        return _usage("the plug-in directory is missing (--plugins <dir>)");
    if (rest.empty())
        return _usage("no operation given");
    const Operation* operation = findOperation(rest[0]);
    if (!operation)
        return _usage("unknown operation \"" + rest[0] + "\"");
    const std::vector<std::string> operationArgs(rest.begin() + 1, rest.end());
    // watch's optional seconds are validated here because waitForStop converts them without
    // checking.
    if (operation->run == watch && !operationArgs.empty() && !validSeconds(operationArgs[0]))
        return _usage("watch takes a number of seconds, not \"" + operationArgs[0] + "\"");
    if (!isDirectory(pluginDir))
        return _usage("plug-in directory " + pluginDir + " does not exist");

    if (operation->run == watch) {
        // Blocked in every thread the plug-ins start, so that only the wait below takes them.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // Only watch blocks the signals; other operations keep the default interrupt behaviour.
        // Threads created later inherit this thread's mask.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    }

    // Host diagnostics may come from plug-in threads; the mutex keeps each line whole, and
    // std::endl flushes it at once.
    std::mutex diagnosing;
    Host host([&](const std::string& message) {
        std::lock_guard<std::mutex> lock(diagnosing);
        _err << Program << ": " << message << std::endl;
    });
    const bool started = host.start(pluginDir);
    // Errors are printed whether or not start succeeded. After a successful start they are only
    // warnings, such as a library that would not open.
    for (const std::string& error : host.errors())
        _err << Program << ": " << (started ? "warning: " : "") << error << "\n";
    if (!started)
        return Failed;

    Call call{host, operationArgs, _out, _err};
    try {
        if (!runSeconds.empty())
            letPluginsRun(host, runSeconds);
        // On success the host is stopped here; after an exception the Host destructor stops it as
        // run returns.
        const int status = operation->run(call);
        host.stop();
        return status;
    } catch (const CimError& error) {
        // Any CimError, whether from argument parsing or thrown by the host, is reported with the
        // --help hint and exit status Usage.
        return _usage(error.status().message);
    } catch (const std::exception& error) {
        _err << Program << ": " << error.what() << "\n";
        return Failed;
    }
}

}  // namespace Cimom
