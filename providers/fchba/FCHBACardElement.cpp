/*
 * Makes the key texts shared by one card's classes from a given copy of the adapter's data plus
 * the card number, so a path agrees with an instance built from the same copy.
 */
#include "FCHBACardElement.h"

#include "QDTPhysloc.h"

namespace QDT {

FCHBACardElement::FCHBACardElement(Logger& logger, const std::string& nameSpace, const char* className,
                                   int cardNumber, FcHbaAdapter* adapter)
    : FCHBAElement(logger, nameSpace, className), _cardNumber(cardNumber), _adapter(adapter)
{
}

std::string FCHBACardElement::_deviceKey(const FcHbaAdapterData& data) const
{
    // With node WWN 2000001B32000000, serial SER1 and card 1, this gives
    // "2000001B32000000:SER1:1".
    return data.nodeWWN + ":" + data.serialNumber + ":" + std::to_string(_cardNumber);
}

std::string FCHBACardElement::_wwnKey(const FcHbaAdapterData& data) const
{
    return data.nodeWWN + ":" + std::to_string(_cardNumber);
}

std::string FCHBACardElement::_slotText(const physloc_t& code)
{
    return "PCI " + QDTPhysloc::physlocToHWLocation(code);
}

}  // namespace QDT
