// What the classes of one port share (FC port, its statistics, its SCSI
// protocol endpoint and controller): the port's adapter and index, the card
// it belongs to, and a view of the port from one copy of the adapter's data.
//
// The port is the entry of the adapter's port list whose port number is the
// object's port index; the instance tree makes the objects under the port
// numbers the adapter listed.
// A port the latest read left out keeps the WWN it showed last and reads as
// unknown; a port never read stands under its HBA API adapter and port
// indexes instead of a WWN, so two such ports never share a path.
#ifndef QDT_FCHBA_FCHBAPORTELEMENT_H
#define QDT_FCHBA_FCHBAPORTELEMENT_H

#include <string>

#include "FCHBAElement.h"
#include "FcHbaAdapter.h"
#include "OperationalStatus.h"

namespace QDT {

// One port as one copy of its adapter's data shows it.
class FCHBAPortView {
public:
    FCHBAPortView(FcHbaAdapterData data, std::string ownerWWN, int portIndex);
    // It points into its own copy of the data.
    FCHBAPortView(const FCHBAPortView&) = delete;
    FCHBAPortView& operator=(const FCHBAPortView&) = delete;

    const FcHbaAdapterData& data() const { return _data; }
    // Null when the latest read left the port out.
    const FcHbaPort* port() const { return _port; }
    // The card's node WWN text (its first adapter's when grouped).
    const std::string& ownerWWN() const { return _ownerWWN; }
    // "21:00:...", or what stands in its place (above).
    const std::string& portWWN() const { return _portWWN; }
    // "QKZ:<owner WWN>-<port WWN>"
    std::string identity() const { return "QKZ:" + _ownerWWN + "-" + _portWWN; }
    // The port's number of ports known on the adapter, read now or before.
    size_t portCount() const;
    // The port state as a CIM operational status: 0, 2, 6 or 10, and its description.
    operationalStatus status(std::string& description) const;

private:
    FcHbaAdapterData _data;
    std::string _ownerWWN;
    int _portIndex;
    const FcHbaPort* _port;
    std::string _portWWN;
};

class FCHBAPortElement : public FCHBAElement {
public:
    FcHbaAdapter* adapter() const { return _adapter; }
    FcHbaAdapter* cardAdapter() const { return _cardAdapter; }
    bool groupedByCard() const { return _groupedByCard; }
    int portIndex() const { return _portIndex; }

protected:
    // The adapters must outlive the object; cardAdapter is null when the
    // adapters are not grouped into cards.
    FCHBAPortElement(Logger& logger, const std::string& nameSpace, const char* className, FcHbaAdapter* adapter,
                     FcHbaAdapter* cardAdapter, bool groupedByCard, int portIndex);

    // The port as the adapter's data shows it now (no refresh).
    FCHBAPortView _view() const;
    // Rereads the adapter for a request (a refresh of the last second is
    // reused), then the view.
    FCHBAPortView _refreshedView() const;

    FcHbaAdapter* const _adapter;
    FcHbaAdapter* const _cardAdapter;
    const bool _groupedByCard;
    const int _portIndex;
};

}  // namespace QDT

#endif
