// The maker's alert: the one indication every sender of the system fills
// and delivers. To the standard alert properties it adds the event's summary,
// categories and probable cause, the server's network addresses, optional
// temperature thresholds, the failing hardware's identity and location, the
// server's own identity read afresh from the computer-system adapter, and on
// a blade server the enclosure, rack and blade read from the blade adapter.
//
// A sender takes the event's row from its event table, gathers what it sends
// while holding its own lock, releases the lock, and only then sets the
// network addresses, builds the instance and delivers it:
//
//     QDT::IndDBRec row;
//     if (_events.getRecord(eventNumber, row) != 0)
//         return;                                   // no such event: nothing sent
//     QDT::QKAlertIndication alert(_logger, "QDT_FanIndication", QDT::ProviderNameSpace, row.getSeverity());
//     alert.setFromEventRow(row);
//     alert.setHWPhysicalLocation(fan.location);    // gathered under the lock
//     // ...the provider's lock is released here...
//     alert.setNetworkIPAddress(context);
//     alert.deliver(context);                       // a refusal is logged
//
// Why no lock may be held: setNetworkIPAddress enumerates
// "QK_IPProtocolEndpoint", which the object manager answers through the
// Ethernet provider's endpoints, and delivering is an up-call too; either can
// come back into the sender's own plug-in, which would then wait on the lock
// its sender holds.
//
// Each getInstance builds the computer-system and blade adapters anew and
// destroys them before returning; the object is used by one thread.
#ifndef QDT_INDICATIONS_QKALERTINDICATION_H
#define QDT_INDICATIONS_QKALERTINDICATION_H

#include <string>
#include <vector>

#include "CIMAlertIndication.h"
#include "IndDBRec.h"

namespace QDT {

// A row's text with its one "%s" replaced by place ("%%" reads as "%"). The
// row's text is expanded here rather than handed to printf, which would
// trust whatever the row holds. The result is at most maxLength characters.
std::string placeInRowText(const std::string& text, const std::string& place,
                           size_t maxLength = std::string::npos);

class QKAlertIndication : public CIMAlertIndication {
public:
    QKAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace, int severity);
    ~QKAlertIndication() override;

    // The fields every sender takes from its event's row: Description,
    // EventID and ProviderName (the console's), AlertType, RecommendedActions,
    // Summary, EventCategory, ProbableCause and ProbableCauseDescription; and
    // the server's computer-system class as SystemCreationClassName. Which
    // property comes where is fixed by the instance, not by the setters'
    // order, so a sender may change any of them afterwards.
    void setFromEventRow(const IndDBRec& row);

    void setSummary(const std::string& summary) { _summary = summary; }
    // A summary ending in "Id:" (the heartbeat rows', among others) is
    // completed with this alert's sequence number; any other stays as it is.
    void numberSummary();
    void setEventCategory(int category) { _eventCategory = category; }
    // Kept, but no property carries it.
    void setOtherEventCategory(const std::string& category) { _otherEventCategory = category; }
    const std::string& getOtherEventCategory() const { return _otherEventCategory; }
    // 0 leaves EventSubCategory out; any other value (a negative one as its
    // unsigned 32-bit pattern) is sent.
    void setEventSubCategory(int subCategory) { _eventSubCategory = subCategory; }
    void setProbableCause(int cause) { _probableCause = cause; }
    void setProbableCauseDescription(const std::string& description) { _probableCauseDescription = description; }
    // Kept, but ProviderVersion is always the system's own version.
    void setProviderVersion(const std::string& version) { _providerVersion = version; }

    // Hardware texts: an empty text is left out, as one never set.
    void setHWLogicalLocation(const std::string& text) { _hwLogicalLocation = text; }
    void setHWFirmwareVersion(const std::string& text) { _hwFirmwareVersion = text; }
    void setHWManufacturer(const std::string& text) { _hwManufacturer = text; }
    void setHWSerialNumber(const std::string& text) { _hwSerialNumber = text; }
    void setHWPartNumber(const std::string& text) { _hwPartNumber = text; }
    void setDeviceModel(const std::string& text) { _deviceModel = text; }
    void setHWPhysicalLocation(const std::string& text) { _hwPhysicalLocation = text; }
    void setHWEncodingPhysicalLocation(const std::string& text) { _hwEncodingPhysicalLocation = text; }
    void setDeviceControllerLogicalLocation(const std::string& text) { _deviceControllerLogicalLocation = text; }
    void setUserComment(const std::string& text) { _userComment = text; }

    // Sends VariableNames, VariableTypes and VariableValues with both thresholds.
    void setTemperatureVariables(float upperThresholdCritical, float upperThresholdFatal);

    // Replaces the network addresses with those of the endpoints the object
    // manager lists for "QK_IPProtocolEndpoint": IPv4Address of type 4096,
    // IPv6Address of type 4097, in the order listed. A failed query is logged
    // and leaves the list empty. Never throws; an up-call (see above).
    void setNetworkIPAddress(const CmpiCpp::CmpiContext& context);
    // The addresses setNetworkIPAddress gathers, for a sender of many alerts
    // at once that asks the object manager once and hands the list to each.
    static std::vector<std::string> networkIPAddresses(const CmpiCpp::CmpiContext& context, Logger& logger);
    void setNetworkIPAddresses(const std::vector<std::string>& addresses) { _networkAddresses = addresses; }

    // Adds this level's properties only, reading both adapters now.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
    // The path of getPath() with the properties of all three levels, in order.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    void _addHardwareProperties(CmpiCpp::CmpiInstance& instance);
    void _addComputerSystemProperties(CmpiCpp::CmpiInstance& instance);
    void _addBladeProperties(CmpiCpp::CmpiInstance& instance);

    std::string _summary = "unknown";
    int _eventCategory = 0;
    std::string _otherEventCategory;
    int _eventSubCategory = 0;
    int _probableCause = 0;
    std::string _probableCauseDescription = "unknown";
    std::string _providerVersion = "unknown";
    bool _thresholdVariablesSet = false;
    float _upperThresholdCritical = 0;
    float _upperThresholdFatal = 0;
    std::vector<std::string> _networkAddresses;
    std::string _hwLogicalLocation;
    std::string _hwFirmwareVersion;
    std::string _hwManufacturer;
    std::string _hwSerialNumber;
    std::string _hwPartNumber;
    std::string _deviceModel;
    std::string _hwPhysicalLocation;
    std::string _hwEncodingPhysicalLocation;
    std::string _deviceControllerLogicalLocation;
    // 4, or 3 from the first build that found this server in a blade enclosure.
    int _impactedDomain = 4;
    std::string _userComment;
};

}  // namespace QDT

#endif
