// The traffic and error counters of one port, served as a
// "QDT_EthernetStatistics". The object keeps its own copy of the port and
// re-reads it on every get; a counter the driver does not list stays as it
// was (0 when never listed).
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETSTATISTICS_H
#define QDT_ETHERNETPORT_QDT_ETHERNETSTATISTICS_H

#include <cstdint>
#include <functional>
#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetPort.h"
#include "Logger.h"

namespace QDT {

class QDT_EthernetStatistics : public CmpiManagedInstance {
public:
    // How the object brings its copy of the port up to date. The default
    // reads the host (EthernetPort::refresh); the provider and tests hand in
    // their own.
    using PortRefresh = std::function<void(EthernetPort&)>;
    static void refreshFromHost(EthernetPort& port);

    // portNumber: the port's running number over all adapters (its
    // QDT_EthernetPort's), from 1; controllerNumber: its adapter's, from 1.
    QDT_EthernetStatistics(Logger& logger, const std::string& nameSpace, int32_t portNumber,
                           int32_t controllerNumber, const EthernetPort& port, PortRefresh refresh = refreshFromHost);
    ~QDT_EthernetStatistics() override;

    // The one key InstanceID "QKZ:QDT_EthernetStatistics:<port number>".
    CmpiCpp::CmpiObjectPath getPath() override;
    // Refreshes the port copy, then the counters and their time when the
    // port holds a complete reading; SampleInterval is always the zero interval.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _instanceID() const;

    std::string _nameSpace;
    Logger _logger;
    int32_t _portNumber;
    int32_t _controllerNumber;
    EthernetPort _port;
    PortRefresh _refresh;
};

}  // namespace QDT

#endif
