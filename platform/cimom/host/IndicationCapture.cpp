/*
 * Records the indications the host delivers to a subscription taken in the constructor, guarded by
 * one mutex, and wakes any waiter through a condition variable on each arrival. waitFor filters
 * the recorded list with an optional predicate and blocks until enough entries match or the
 * timeout passes. takeNew hands out only the entries past a cursor and then advances it.
 * propertyIs builds one such predicate.
 */
#include "IndicationCapture.h"

namespace Cimom {

IndicationCapture::IndicationCapture(Host& host) : _host(host), _subscription(0)
{
    // The callback appends under the same mutex the readers take, then wakes every waitFor so each
    // can recount.
    _subscription = _host.subscribe([this](const std::string& nameSpace, const CimInstance& indication) {
        std::lock_guard<std::mutex> lock(_mutex);
        _received.push_back({nameSpace, indication});
        _arrived.notify_all();
    });
}

IndicationCapture::~IndicationCapture()
{
    _host.unsubscribe(_subscription);
}

std::vector<IndicationCapture::Indication> IndicationCapture::_matching(const Match& match) const
{
    std::vector<Indication> found;
    for (const Indication& indication : _received)
        if (!match || match(indication))
            found.push_back(indication);
    return found;
}

std::vector<IndicationCapture::Indication> IndicationCapture::waitFor(size_t count, std::chrono::milliseconds timeout,
                                                                      const Match& match)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // The predicate rescans the whole list on each wakeup, so an arrival that doesn't match just
    // wakes the waiter and it sleeps again. On timeout the result may hold fewer than count
    // entries.
    _arrived.wait_for(lock, timeout, [&] { return _matching(match).size() >= count; });
    return _matching(match);
}

std::vector<IndicationCapture::Indication> IndicationCapture::received() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

std::vector<IndicationCapture::Indication> IndicationCapture::takeNew()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // In this code _taken only grows and _received is only appended to, so the cursor stays within
    // the list. For example, with 5 received and _taken at 3, entries 3 and 4 are returned and
    // _taken becomes 5.
    std::vector<Indication> fresh(_received.begin() + static_cast<std::ptrdiff_t>(_taken), _received.end());
    _taken = _received.size();
    return fresh;
}

IndicationCapture::Match propertyIs(const std::string& property, const std::string& value)
{
    return [=](const IndicationCapture::Indication& indication) {
        const CimValue* found = indication.instance.properties().find(property);
        // An absent property, or one whose text() is null, does not match.
        return found && found->text() && *found->text() == value;
    };
}

}  // namespace Cimom
