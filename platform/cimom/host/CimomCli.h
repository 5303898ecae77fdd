// qdt-cimom: the small CIMOM on the command line. It loads every plug-in of a
// directory and runs one operation, with the operations and object paths a
// wbemcli user knows, or watches indications until interrupted.
#ifndef QDT_CIMOM_HOST_CIMOMCLI_H
#define QDT_CIMOM_HOST_CIMOMCLI_H

#include <ostream>
#include <string>
#include <vector>

namespace Cimom {

class CimomCli {
public:
    // Exit statuses.
    static constexpr int Ok = 0;
    static constexpr int Failed = 1;  // the request failed, or a provider did
    static constexpr int Usage = 2;   // bad arguments

    CimomCli(std::ostream& out, std::ostream& err) : _out(out), _err(err) {}
    int run(const std::vector<std::string>& args);

private:
    int _usage(const std::string& problem);

    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace Cimom

#endif
