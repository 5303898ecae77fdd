// An array alert made ready while the provider mutex is held and delivered
// once it is released. Every step that needs nothing of the object manager
// happens at preparation: the event's row, the alert object (which draws the
// alert's sequence number, so a disk alert's identifier is known at once)
// and its fields. Delivery does the rest: the server's network addresses (an
// up-call), the instance, the class's variable arrays and the delivery (an
// up-call too). Either up-call may come back into the array plug-in, which
// would wait forever on a mutex its own worker holds.
//
// The senders (QDT_OrbalIndication and its three siblings) prepare; the
// worker hands the list to deliver() after it has released the mutex.
#ifndef QDT_ORBAL_ORBALPREPAREDALERT_H
#define QDT_ORBAL_ORBALPREPAREDALERT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Logger.h"

namespace QDT {

class QKAlertIndication;

class OrbalPreparedAlert {
public:
    // The alert delivers into its own namespace and logs a failure under its
    // logger, the sender's.
    explicit OrbalPreparedAlert(std::unique_ptr<QKAlertIndication> alert);
    OrbalPreparedAlert(OrbalPreparedAlert&&) noexcept;
    OrbalPreparedAlert& operator=(OrbalPreparedAlert&&) noexcept;
    ~OrbalPreparedAlert();

    // The alert's fields, set by the sender before it hands the alert over.
    QKAlertIndication& alert() { return *_alert; }
    // The sequence number, the number in the alert's IndicationIdentifier.
    uint64_t getId() const;

    // An array property added to the instance at delivery, after the
    // alert's own properties, in the order added.
    void addStringArray(const std::string& name, const std::vector<std::string>& values);
    void addUint16Array(const std::string& name, const std::vector<uint16_t>& values);

    // Builds the instance with these addresses and delivers it into the
    // namespace. A CMPI status from the instance or the delivery is logged
    // ("indication send failure: %s") and the call returns normally.
    void deliver(const CmpiCpp::CmpiContext& context, const std::vector<std::string>& networkAddresses);

private:
    struct ArrayProperty {
        std::string name;
        bool isText;
        std::vector<std::string> texts;
        std::vector<uint16_t> numbers;
    };

    std::unique_ptr<QKAlertIndication> _alert;
    std::vector<ArrayProperty> _arrays;
};

// The alerts of one worker run, in the order the rules raised them.
class OrbalPreparedAlerts {
public:
    void add(OrbalPreparedAlert alert) { _alerts.push_back(std::move(alert)); }
    // Moves every alert of other to the end of this list.
    void append(OrbalPreparedAlerts&& other);
    bool empty() const { return _alerts.empty(); }
    size_t size() const { return _alerts.size(); }
    OrbalPreparedAlert& operator[](size_t index) { return _alerts[index]; }

    // Delivers every alert in order, asking the object manager for the
    // server's addresses once for all of them, and empties the list. Call
    // with no provider or collection lock held.
    void deliver(const CmpiCpp::CmpiContext& context, Logger& logger);

private:
    std::vector<OrbalPreparedAlert> _alerts;
};

}  // namespace QDT

#endif
