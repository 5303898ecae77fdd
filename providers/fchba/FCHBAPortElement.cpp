/*
 * Turns one copy of an adapter's data into what a port object reports: the port entry, its WWN
 * text, a port count and a CIM status. FCHBAPortElement builds this view from its adapter pointer,
 * optionally after refreshing the adapter. When adapters are grouped, the owner is named by the
 * card adapter's node WWN. Once built, the view answers only from its own copy of the data.
 */
#include "FCHBAPortElement.h"

#include <algorithm>
#include <utility>

namespace QDT {

namespace {

// Maps one HBA API port state to an operational status and its description text.
struct StateRow {
    uint32_t state;
    operationalStatus status;
    const char* description;
};

// HBA API port states; any other reads as unknown.
const StateRow StateRows[] = {
    {HBA_PORTSTATE_ONLINE, OpStatusOK, "OK Online"},
    {HBA_PORTSTATE_OFFLINE, OpStatusStopped, "Stopped Offline"},
    {HBA_PORTSTATE_BYPASSED, OpStatusStopped, "Stopped Bypassed"},
    {HBA_PORTSTATE_DIAGNOSTICS, OpStatusStopped, "Stopped Diagnostics"},
    {HBA_PORTSTATE_LINKDOWN, OpStatusStopped, "Stopped Link Down"},
    {HBA_PORTSTATE_ERROR, OpStatusError, "Error"},
    {HBA_PORTSTATE_LOOPBACK, OpStatusStopped, "Stopped Diagnostics"},
};

std::string standInWWN(const FcHbaAdapterData& data, int portIndex)
{
    // Example: adapter number 3 and port index 1 give "adapter3-port1". Including the adapter
    // number keeps ports of different adapters apart.
    return "adapter" + std::to_string(data.adapterNumber) + "-port" + std::to_string(portIndex);
}

}  // namespace

FCHBAPortView::FCHBAPortView(FcHbaAdapterData data, std::string ownerWWN, int portIndex)
    : _data(std::move(data)), _ownerWWN(std::move(ownerWWN)), _portIndex(portIndex), _port(_data.port(portIndex))
{
    if (_port) {
        _portWWN = _port->portWWNtoString();
    } else {
        // When this read has no port at the index, the WWN last seen for that index is used. Only
        // an index never seen gets the adapter/port text.
        const auto last = _data.lastPortWWNs.find(portIndex);
        _portWWN = last != _data.lastPortWWNs.end() ? last->second : standInWWN(_data, portIndex);
    }
}

size_t FCHBAPortView::portCount() const
{
    // A port of index n stands for n + 1 ports at least.
    return std::max({_data.ports.size(), _data.lastPortWWNs.size(), static_cast<size_t>(_portIndex) + 1});
}

operationalStatus FCHBAPortView::status(std::string& description) const
{
    if (_port) {
        // Linear search through the table. A null port, or a state not in the table, falls through
        // to Unknown. Loopback shares the Diagnostics description.
        for (const StateRow& row : StateRows) {
            if (row.state == _port->getPortState()) {
                description = row.description;
                return row.status;
            }
        }
    }
    description = "Unknown";
    return OpStatusUnknown;
}

FCHBAPortElement::FCHBAPortElement(Logger& logger, const std::string& nameSpace, const char* className,
                                   FcHbaAdapter* adapter, FcHbaAdapter* cardAdapter, bool groupedByCard,
                                   int portIndex)
    : FCHBAElement(logger, nameSpace, className),
      _adapter(adapter),
      _cardAdapter(cardAdapter),
      _groupedByCard(groupedByCard),
      _portIndex(portIndex)
{
}

FCHBAPortView FCHBAPortElement::_view() const
{
    FcHbaAdapterData data = _adapter->getData();
    // The card's first adapter names the card; without grouping the adapter is its own card.
    std::string owner = _groupedByCard && _cardAdapter ? _cardAdapter->nodeWWNtoString() : data.nodeWWN;
    // The view declares no copy or move constructor, so it can only be returned as a prvalue built
    // in place at the caller.
    return FCHBAPortView(std::move(data), std::move(owner), _portIndex);
}

FCHBAPortView FCHBAPortElement::_refreshedView() const
{
    // The update comes first so that the view is built from the refreshed data.
    _adapter->updateForRequest();
    return _view();
}

}  // namespace QDT
