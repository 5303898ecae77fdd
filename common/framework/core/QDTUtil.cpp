/*
 * Helpers shared by the providers. A broker pointer is held atomically and wrapped anew by each
 * helper that builds paths or arrays. The host name is read live or frozen per thread by
 * HostNameScope, and it feeds the computer system and chassis paths. Root-owned marker files
 * switch features on. Status values map to health and severity numbers, and dotted version strings
 * are parsed. postStatus forwards a collection's first group status to the computer system class
 * through a method upcall. Test hooks redirect the marker directory, the host name source and the
 * root of system file paths.
 */
#include "QDTUtil.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "QDTConstants.h"

namespace QDT {

// Atomic, so setBroker and getBroker may run on different threads. It stays null until setBroker
// has been called.
std::atomic<const CMPIBroker*> QDTUtil::_broker{nullptr};

namespace {

const char* const defaultMarkerDirectory = "/tmp/";
std::string markerDirectory = defaultMarkerDirectory;
// systemFilePath prepends this root to every absolute path.
std::string fileRoot;  // "" on a real system: the paths are the machine's own
// When null, readHostName calls gethostname.
QDTUtil::HostNameSource hostNameSource = nullptr;

// Builds a path in ProviderNameSpace with the current host and the CreationClassName key. Callers
// add the remaining keys. Inside a HostNameScope the host is the scope's frozen name.
CmpiCpp::CmpiObjectPath hostPath(const char* className)
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), ProviderNameSpace, className);
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", className);
    return path;
}

// Splits on dots and drops empty tokens, so "1..2." gives ["1","2"] and "" gives none. The
// condition start <= size lets the text after the last dot be read. After a trailing dot, start
// passes size and the loop ends.
std::vector<std::string> versionTokens(const std::string& version)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= version.size()) {
        size_t dot = version.find('.', start);
        if (dot == std::string::npos)
            dot = version.size();
        if (dot > start)  // empty tokens do not count
            tokens.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    return tokens;
}

}  // namespace

namespace {

// depth counts the HostNameScope objects alive on this thread. name holds what the outermost one
// read.
struct ScopedHostName {
    int depth = 0;
    std::string name;
};
thread_local ScopedHostName t_scopedHostName;

std::string readHostName()
{
    char name[256] = {};
    // A test source has the same contract as gethostname: it fills a buffer of the given length
    // and returns 0 on success.
    const int rc = hostNameSource ? hostNameSource(name, 255) : gethostname(name, 255);
    if (rc != 0)
        return "Host Name Not Defined!";
    name[255] = '\0';  // a truncated name need not be terminated
    return name;
}

}  // namespace

std::string QDTUtil::getHostName()
{
    // Inside a scope, every path built on this thread uses one name even if the host is renamed
    // meanwhile. Outside a scope, each call reads the name again.
    return t_scopedHostName.depth ? t_scopedHostName.name : readHostName();
}

QDTUtil::HostNameScope::HostNameScope()
{
    // Only the outermost scope reads the name. Nested scopes reuse it.
    if (t_scopedHostName.depth++ == 0)
        t_scopedHostName.name = readHostName();
}

QDTUtil::HostNameScope::~HostNameScope()
{
    // Once depth is back to 0, getHostName reads live again. The stale name is left in place but
    // unused.
    --t_scopedHostName.depth;
}

std::string QDTUtil::getScopedConformingProfileName()
{
    return "Base Server";
}

void QDTUtil::setBroker(const CmpiCpp::CmpiBroker& broker)
{
    // Stores only the raw CMPIBroker pointer, which each helper wraps again when it needs one.
    _broker.store(broker.toCMPI());
}

const CMPIBroker* QDTUtil::getBroker()
{
    return _broker.load();
}

CmpiCpp::CmpiObjectPath QDTUtil::getComputerSystemPath()
{
    CmpiCpp::CmpiObjectPath path = hostPath(ComputerSystemClassName);
    path.addKey("Name", getHostName());
    return path;
}

CmpiCpp::CmpiObjectPath QDTUtil::getChassisPath()
{
    return getChassisPath(1);
}

// Keys are CreationClassName and Tag, the decimal text of the chassis number. For example, chassis
// 12 gives Tag "12".
CmpiCpp::CmpiObjectPath QDTUtil::getChassisPath(unsigned int chassis)
{
    CmpiCpp::CmpiObjectPath path = hostPath(ChassisClassName);
    path.addKey("Tag", std::to_string(chassis));  // the whole number: Tags stay unique
    return path;
}

bool QDTUtil::FileExistsAsRootPerms(const char* path)
{
    struct stat info;
    // lstat examines a symlink itself, so a link to a root-owned file does not count. The marker
    // must be a regular file owned by uid 0. A null path gives false.
    return path && lstat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == 0;
}

bool QDTUtil::HeartBeatIndicationsEnabled()
{
    return FileExistsAsRootPerms(markerPath("QDT.heartbeats").c_str());
}

bool QDTUtil::TestIndicationsEnabled()
{
    // This marker works once: it is unlinked after every check, whether or not it passed. A file
    // with the wrong owner is removed too. The next call returns false unless the marker is
    // created again.
    const std::string marker = markerPath("QDT.test");
    const bool enabled = FileExistsAsRootPerms(marker.c_str());
    unlink(marker.c_str());
    return enabled;
}

bool QDTUtil::PerfmonEnabled()
{
    return FileExistsAsRootPerms(markerPath("QDTPerfmon").c_str());
}

// Groups the statuses into five result values. OK-like states give 5. Degraded, Stressed, Stopped
// and In service give 10. Error-like states give 20. Non-recoverable error and Lost communication
// give 30. Unknown, Other, No contact and any out-of-range value give 0. These groups differ from
// updateWorst's table, where In service reduces to Stopped.
unsigned short QDTUtil::opstatusToHealthState(operationalStatus status)
{
    switch (status) {
    case OpStatusOK:
    case OpStatusStarting:
    case OpStatusStopping:
    case OpStatusDormant:
    case OpStatusCompleted:
    case OpStatusPowerMode:
        return 5;
    case OpStatusDegraded:
    case OpStatusStressed:
    case OpStatusStopped:
    case OpStatusInService:
        return 10;
    case OpStatusPredictedFailure:
    case OpStatusError:
    case OpStatusAborted:
    case OpStatusSupportingEntityInError:
        return 20;
    case OpStatusNonRecoverableError:
    case OpStatusLostCommunication:
        return 30;
    default:
        return 0;
    }
}

unsigned short QDTUtil::qkLogToCIMSeverity(qklogAlertLevel level)
{
    // Indexed by the alert level. Levels outside 0..7 give 0, as do levels 4 and 6.
    static const unsigned short severities[] = {4, 5, 2, 3, 0, 6, 0, 6};
    const int index = level;
    return index >= 0 && index < 8 ? severities[index] : 0;
}

bool QDTUtil::validateVersion(const std::string& version)
{
    // Checks only the characters: digits, dots, 'T', 'F' and 'b'. Structure is not checked, so
    // "..b" and the empty string both pass.
    for (char c : version)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'T' || c == 'F' || c == 'b'))
            return false;
    return true;
}

bool QDTUtil::stringVersionGetPart(const std::string& version, unsigned short& part, int index)
{
    // Set first, so a call that returns false, or whose number does not parse within long, leaves
    // 65535.
    part = 65535;
    if (index < 0)
        return false;
    const std::vector<std::string> tokens = versionTokens(version);
    // A leading "T" or "F" token shifts every index by one. With "T.2.5.1", index 0 reads "2".
    if (!tokens.empty() && (tokens[0] == "T" || tokens[0] == "F"))
        ++index;  // a test or field build flag, not a number
    if (static_cast<size_t>(index) >= tokens.size())
        return false;
    errno = 0;
    // strtol takes the leading digits, so a token such as "2b3" gives 2. The function returns true
    // whenever the token exists. A value that fits a long but exceeds 65535 is reduced modulo
    // 65536 by the cast, so 70000 gives 4464.
    const long value = std::strtol(tokens[index].c_str(), nullptr, 10);
    if (errno == 0)
        part = static_cast<unsigned short>(value);
    return true;
}

// The four wrappers below read tokens 0 to 3, counted after any leading T or F flag.
bool QDTUtil::stringVersionToMajor(const std::string& version, unsigned short& major)
{
    return stringVersionGetPart(version, major, 0);
}

bool QDTUtil::stringVersionToMinor(const std::string& version, unsigned short& minor)
{
    return stringVersionGetPart(version, minor, 1);
}

bool QDTUtil::stringVersionToRevision(const std::string& version, unsigned short& revision)
{
    return stringVersionGetPart(version, revision, 2);
}

bool QDTUtil::stringVersionToBuild(const std::string& version, unsigned short& build)
{
    return stringVersionGetPart(version, build, 3);
}

CmpiCpp::CmpiArray QDTUtil::stringToUint8Array(const std::string& text)
{
    // One uint8 element per byte of text, with no terminator. Empty text gives a zero-length
    // array.
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(getBroker()), static_cast<unsigned>(text.size()), CMPI_uint8);
    for (size_t i = 0; i < text.size(); ++i)
        array.setElementAt(static_cast<unsigned>(i), static_cast<uint8_t>(text[i]));
    return array;
}

bool QDTUtil::getInstanceID(const CmpiCpp::CmpiObjectPath& path, std::string& instanceID)
{
    // Only a path with exactly one key, InstanceID, qualifies, and its value must be a non-null,
    // non-array string. instanceID is left unchanged whenever false is returned.
    if (path.getKeyCount() != 1)
        return false;
    CmpiCpp::CmpiData value;
    try {
        value = path.getKey("InstanceID");
    } catch (const CmpiCpp::CmpiStatus& status) {
        // A missing key means false. Any other broker error propagates.
        if (status.getRC() == CMPI_RC_ERR_NO_SUCH_PROPERTY)
            return false;
        throw;
    }
    if (value.isNull() || value.isArray() || value.getType() != CMPI_string)
        return false;
    instanceID = static_cast<std::string>(value);
    return true;
}

CmpiCpp::CmpiData QDTUtil::getArg(const CmpiCpp::CmpiArgs& args, const CmpiCpp::CmpiName& name,
                                  unsigned short type)
{
    CmpiCpp::CmpiData value;
    try {
        value = args.getArg(name);
    } catch (const CmpiCpp::CmpiStatus&) {
        // Any failure to read the argument is reported as not present, whatever its original code.
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Argument '" + name.str() + "' not present");
    }
    // The type must match exactly. A mismatch names both types in an INVALID_PARAMETER error.
    if (value.getType() != type)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER,
                                  "Argument '" + name.str() + "' has bad type " +
                                      CmpiCpp::CmpiData::typeToString(value.getType()) + ", expecting " +
                                      CmpiCpp::CmpiData::typeToString(type));
    return value;
}

// Problems are logged and the function returns, except for broker errors other than NOT_FOUND
// while reading the property, which propagate.
void QDTUtil::postStatus(Logger& logger, CmpiCpp::CmpiContext& context, CmpiCpp::CmpiInstance& instance)
{
    operationalStatus status;
    try {
        const CmpiCpp::CmpiData group = instance.getProperty("GroupOperationalStatus");
        if (!group.isArray()) {
            logger.error("Bad type for GroupOperationalStatus in QDTUtil::postStatus()");
            return;
        }
        const CmpiCpp::CmpiArray values = group;
        if (values.getSize() == 0) {
            logger.error("No elements in GroupOperationalStatus in QDTUtil::postStatus()");
            return;
        }
        // Only the first element counts. A value above 18 becomes Unknown.
        status = opstatusFromUint16(static_cast<uint16_t>(values.getElementAt(0)));
    } catch (const CmpiCpp::CmpiStatus& failure) {
        if (failure.getRC() != CMPI_RC_ERR_NOT_FOUND)
            throw;
        logger.error("GroupOperationalStatus not found in collection in QDTUtil::postStatus()");
        return;
    }

    const CMPIBroker* mb = getBroker();
    if (!mb) {
        logger.error("no broker in QDTUtil::postStatus()");
        return;
    }
    const CmpiCpp::CmpiBroker broker(mb);
    // A class-level target with neither keys nor host, so the method is invoked on the computer
    // system class.
    const CmpiCpp::CmpiObjectPath target = CmpiCpp::makeCmpiObjectPath(broker, ProviderNameSpace,
                                                                       ComputerSystemClassName);
    CmpiCpp::CmpiArgs in(CmpiCpp::CmpiHandle<CMPIArgs>::fromBroker(mb->eft->newArgs(mb, nullptr)));
    CmpiCpp::CmpiArgs out(CmpiCpp::CmpiHandle<CMPIArgs>::fromBroker(mb->eft->newArgs(mb, nullptr)));
    // The method receives the collection's class name and the reduced status. Nothing is read back
    // from out.
    in.addArg("ClassName", instance.getClassName().str());
    in.addArg("Status", static_cast<uint16_t>(status));

    // Starts as OK. A non-OK result after the upcall is logged at info level and otherwise
    // ignored.
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    mb->bft->invokeMethod(mb, context.toCMPI(), target.toCMPI(), "PostStatus", in.toCMPI(), out.toCMPI(), &rc);
    if (rc.rc != CMPI_RC_OK)
        logger.info("ignoring exception thrown in invokeMethod() upcall in QDTUtil::postStatus(): %s",
                    CmpiCpp::CmpiStatus(rc).str().c_str());
}

void QDTUtil::setMarkerDirectoryForTests(const std::string& directory)
{
    // An empty directory restores /tmp/. A missing trailing slash is added because markerPath
    // concatenates, so "/x" becomes "/x/".
    markerDirectory = directory.empty() ? defaultMarkerDirectory : directory;
    if (markerDirectory.back() != '/')
        markerDirectory += '/';
}

void QDTUtil::setHostNameSourceForTests(HostNameSource source)
{
    // Passing null restores gethostname.
    hostNameSource = source;
}

std::string QDTUtil::markerPath(const char* name)
{
    return markerDirectory + name;
}

void QDTUtil::setFileRootForTests(const std::string& root)
{
    // Trailing slashes are stripped because systemFilePath's argument starts with one. With root
    // "/sandbox/" and "/etc/x" the result is "/sandbox/etc/x". A root of "/" becomes "", the real
    // system.
    fileRoot = root;
    while (!fileRoot.empty() && fileRoot.back() == '/')
        fileRoot.pop_back();
}

std::string QDTUtil::systemFilePath(const char* absolute)
{
    // absolute must start with '/' for the joined path to be well formed.
    return fileRoot + absolute;
}

}  // namespace QDT
