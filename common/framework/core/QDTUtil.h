// Process-wide helpers shared by the framework and every plug-in: the host
// name, the one broker of the process, the paths of the computer system and
// its chassis, the root-owned marker files, status mappings, version texts
// and method arguments, and the posting of a provider's overall status.
#ifndef QDT_FRAMEWORK_QDTUTIL_H
#define QDT_FRAMEWORK_QDTUTIL_H

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace QDT {

// Alert level of a management-log entry (0 to 7).
enum qklogAlertLevel : int {};

class QDTUtil {
public:
    QDTUtil() = delete;

    // The local host name, or "Host Name Not Defined!"; asked anew every call,
    // except inside a HostNameScope.
    static std::string getHostName();
    // While one lives on a thread, getHostName there answers the name read
    // when the outermost one began: a request reads it once, not once for
    // each of the thousands of paths it builds. A rename shows from the next request on.
    class HostNameScope {
    public:
        HostNameScope();
        ~HostNameScope();
        HostNameScope(const HostNameScope&) = delete;
        HostNameScope& operator=(const HostNameScope&) = delete;
    };
    static std::string getScopedConformingProfileName();

    // Every provider stores the object manager's one broker; the last store wins.
    static void setBroker(const CmpiCpp::CmpiBroker& broker);
    static const CMPIBroker* getBroker();

    static CmpiCpp::CmpiObjectPath getComputerSystemPath();
    static CmpiCpp::CmpiObjectPath getChassisPath();
    static CmpiCpp::CmpiObjectPath getChassisPath(unsigned int chassis);

    // A regular file owned by root, tested without following links (a marker
    // anyone could plant as a link to a root file must not count).
    static bool FileExistsAsRootPerms(const char* path);
    static bool HeartBeatIndicationsEnabled();
    // Removes the marker whatever its owner, so one marker gives one true answer.
    static bool TestIndicationsEnabled();
    static bool PerfmonEnabled();

    static unsigned short opstatusToHealthState(operationalStatus status);
    static unsigned short qkLogToCIMSeverity(qklogAlertLevel level);

    // Dotted versions such as "1.2.3.4" or "T.5.7" (a leading lone T or F is not a part).
    static bool validateVersion(const std::string& version);
    static bool stringVersionGetPart(const std::string& version, unsigned short& part, int index);
    static bool stringVersionToMajor(const std::string& version, unsigned short& major);
    static bool stringVersionToMinor(const std::string& version, unsigned short& minor);
    static bool stringVersionToRevision(const std::string& version, unsigned short& revision);
    static bool stringVersionToBuild(const std::string& version, unsigned short& build);

    static CmpiCpp::CmpiArray stringToUint8Array(const std::string& text);
    // The single InstanceID key of a path, when it is a string.
    static bool getInstanceID(const CmpiCpp::CmpiObjectPath& path, std::string& instanceID);
    // A method argument of the given CMPI type; CMPI status 4 when missing or of another type.
    static CmpiCpp::CmpiData getArg(const CmpiCpp::CmpiArgs& args, const CmpiCpp::CmpiName& name,
                                    unsigned short type);

    // Invokes "PostStatus" on QDT_ComputerSystem with the instance's class and
    // the first value of its GroupOperationalStatus; failures are only logged.
    static void postStatus(Logger& logger, CmpiCpp::CmpiContext& context, CmpiCpp::CmpiInstance& instance);

    // What the computer-system adapter says of this server, read by a new
    // adapter on every call (defined beside the alerts, which read it too).
    // They log only through the adapter, on the caller's logger. When the
    // adapter cannot be read: the empty text, the vector left as it was, false.
    static std::string getSystemUUID(Logger& logger);
    // Replaces the vector's content with the chassis' blade numbers.
    static void getComputerSystemChassisBladeNumArray(Logger& logger, std::vector<unsigned int>& bladeNumbers);
    static bool existBladeNum(Logger& logger, const unsigned char& bladeNumber);
    static bool isTalvoren(Logger& logger);

    // Test seams. Where the marker files are looked for (default "/tmp/"; an
    // empty text restores it) and how the host name is read (default
    // gethostname; null restores it). Set them while no other thread uses them.
    using HostNameSource = int (*)(char* name, size_t length);
    static void setMarkerDirectoryForTests(const std::string& directory);
    static void setHostNameSourceForTests(HostNameSource source);

    // Where the marker of that name is looked for: the marker directory and the name.
    static std::string markerPath(const char* name);

    // Test seam: the directory below which the plug-ins find the machine's own
    // files (the file "/var/log/wtmp" is then "<root>/var/log/wtmp"); an empty
    // text restores the machine's root. Set it while no other thread uses it.
    static void setFileRootForTests(const std::string& root);
    // Where the machine's file `absolute` (a path from "/") is found.
    static std::string systemFilePath(const char* absolute);

private:

    static std::atomic<const CMPIBroker*> _broker;
};

}  // namespace QDT

#endif
