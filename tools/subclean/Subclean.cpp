#include "Subclean.h"

#include <unistd.h>

#include <array>
#include <string>

namespace {

const std::string NameSpace = "root/qkz";

// Subscriptions first: they refer to handlers and filters.
const std::array<const char*, 4> ClassesInDeletionOrder = {
    "CIM_IndicationSubscription",
    "CIM_IndicationHandlerCIMXML",
    "CIM_ListenerDestinationCIMXML",
    "CIM_IndicationFilter",
};

struct Options {
    bool verbose = false;
    bool confirmed = false;
};

// False on an option other than -v and -y.
bool parseOptions(int argc, char* argv[], Options& options)
{
    optind = 0;  // glibc starts afresh, so that the run can be repeated in one process
    for (int option; (option = getopt(argc, argv, "vy")) != -1;) {
        switch (option) {
        case 'v': options.verbose = true; break;
        case 'y': options.confirmed = true; break;
        default: return false;
        }
    }
    return true;
}

// Deletes every instance of one class. A refused deletion is written and the
// next instance tried; any other failure (the connection lost) is thrown on.
// Returns 1 when anything failed.
int deleteInstancesOf(const char* className, const Options& options, CimXml::CIMClient& client, std::ostream& out,
                      std::ostream& err)
{
    std::vector<CimXml::CIMObjectPath> names;
    try {
        names = client.enumerateInstanceNames(NameSpace, className);
    } catch (const CimXml::CIMException& e) {
        err << "subclean: enumerateInstanceNames(" << className << "): " << CimXml::cimStatusCodeToString(e.getCode())
            << ": " << e.getMessage() << '\n';
        return 1;
    }

    int result = 0;
    for (const CimXml::CIMObjectPath& name : names) {
        const CimXml::CIMObjectPath path = name;
        if (options.verbose)
            out << ">> deleting " << path.toString() << '\n';
        try {
            client.deleteInstance(NameSpace, path);
        } catch (const CimXml::CIMException& e) {
            err << "subclea: deleteInstance(" << path.toString() << "): " << CimXml::cimStatusCodeToString(e.getCode())
                << ": " << e.getMessage() << '\n';
            result = 1;
        }
    }
    return result;
}

}  // namespace

int runSubclean(int argc, char* argv[], CimXml::CIMClient& client, std::ostream& out, std::ostream& err)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        err << "Usage: subclean [-vy]\n";
        return 1;
    }

    try {
        client.connectLocal();
    } catch (const CimXml::Exception& e) {
        err << "subclean: " << e.getMessage() << '\n';
        return 1;
    }

    if (!options.confirmed) {
        out << "subclean: All indication subscriptions will be removed!  Use -y if you are sure.\n";
        return 1;
    }

    int result = 0;
    try {
        for (const char* className : ClassesInDeletionOrder)
            result |= deleteInstancesOf(className, options, client, out, err);
    } catch (const CimXml::Exception& e) {
        // Not a refusal by the server: the connection or its replies failed,
        // and nothing further can be done over it.
        err << "subclean: " << e.getMessage() << '\n';
        return 1;
    }
    return result;
}
