// The host's life: loading the plug-ins, and stopping them.
#include "Host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Broker.h"
#include "CimNames.h"

namespace Cimom {

namespace {

// Never destroyed: plug-ins keep the broker pointer for the life of the process.
Broker& sharedBroker()
{
    static Broker* broker = new Broker();
    return *broker;
}

// At most one Host runs in the process at a time, since all hosts share the one broker. start
// claims this slot; stop or a failed start gives it back.
std::atomic<Host*> s_runningHost{nullptr};

}  // namespace

// The same broker serves every Host, running or not.
const CMPIBroker* Host::broker()
{
    return sharedBroker().toCMPI();
}

Host::Host(Diagnostics diagnostics) : _diagnostics(std::move(diagnostics)) {}

Host::~Host()
{
    stop();
}

bool Host::start(const std::string& pluginDir)
{
    // A Host starts at most once, even after it has stopped.
    if (_started) {
        _errors.push_back("this CIMOM host has already been started once");
        return false;
    }
    Host* none = nullptr;
    // The exchange succeeds only while no host holds the slot, so two concurrent starts cannot
    // both proceed.
    if (!s_runningHost.compare_exchange_strong(none, this)) {
        _errors.push_back("another CIMOM host is already running in this process");
        return false;
    }
    RegistrationSet registrations;
    const bool readable = registrations.readDirectory(pluginDir);
    // Registration errors are kept even when the directory is readable; run prints them as
    // warnings.
    _errors = registrations.errors();
    if (!readable) {
        s_runningHost.store(nullptr);
        return false;
    }
    _started = true;
    _registrations = registrations.registrations();
    for (const Registration& registration : _registrations)
        _nameSpaces.insert(lowerCase(registration.nameSpace));
    // The class hierarchy goes both to this host and to the shared broker.
    for (const auto& link : registrations.hierarchy()) {
        _classes.addClass(link.first, link.second);
        sharedBroker().classes().addClass(link.first, link.second);
    }
    // The broker gets this host as its backend and the state becomes Running only after loading,
    // so stop does nothing until start completes.
    _load(pluginDir);
    sharedBroker().setStrict(strict());
    sharedBroker().setBackend(this);
    _state.store(State::Running);
    return true;
}

void Host::_load(const std::string& pluginDir)
{
    for (const Registration& registration : _registrations) {
        ProviderHandle* provider = _provider(registration, pluginDir);
        auto library = _libraries.find(registration.library);
        for (ProviderKind kind : AllProviderKinds) {
            // A served kind whose entry point is missing is reported, but the entry is still made.
            // A library that failed to open adds no such error, since its load error was already
            // reported.
            if (registration.serves(kind) && library != _libraries.end() && !library->second->hasEntry(kind))
                _errors.push_back(registration.origin + ": " + registration.library + " exports no " +
                                  entryPointName(kind) + " for the " + kindName(kind) + " provider " +
                                  registration.providerName);
        }
        // &registration points into _registrations, whose size must not change after this.
        _entries.push_back({&registration, provider});
    }
}

// One handle per provider name and library; each library is opened once.
ProviderHandle* Host::_provider(const Registration& registration, const std::string& pluginDir)
{
    // Registrations of several kinds for the same provider name and library share one handle.
    for (const auto& provider : _providers)
        if (provider->name() == registration.providerName && provider->libraryName() == registration.library)
            return provider.get();

    const std::string& file = registration.library;
    // A library is opened at most once, and a failed open is remembered, so it is neither retried
    // nor reported twice.
    if (!_libraries.count(file) && !_libraryErrors.count(file)) {
        std::string error;
        auto library = PluginLibrary::open(pluginDir + "/" + file, error);
        if (library) {
            _libraries.emplace(file, std::move(library));
        } else {
            _libraryErrors.emplace(file, error);
            _errors.push_back(registration.origin + ": cannot load " + file + ": " + error);
        }
    }
    auto library = _libraries.find(file);
    auto error = _libraryErrors.find(file);
    // A handle whose library failed to open holds a null library and carries the load error.
    _providers.push_back(std::make_unique<ProviderHandle>(
        registration.providerName, file, library == _libraries.end() ? nullptr : library->second.get(),
        error == _libraryErrors.end() ? std::string() : "cannot load " + file + ": " + error->second));
    return _providers.back().get();
}

void Host::stop()
{
    // Only a host in the Running state proceeds. A second call, a host never started, or the
    // destructor after stop returns at once.
    State running = State::Running;
    if (!_state.compare_exchange_strong(running, State::Stopping))
        return;

    CimContext ctx;
    _fillContext(ctx, {});
    // Providers made first are cleaned up first; those never made only stop taking calls.
    std::vector<ProviderHandle*> order;
    for (const auto& provider : _providers)
        order.push_back(provider.get());
    // Handles with a creation sequence come first, in ascending order; those with 0 follow in
    // their original order. For example, sequences 0, 7, 3 give the order 3, 7, 0.
    std::stable_sort(order.begin(), order.end(), [](const ProviderHandle* a, const ProviderHandle* b) {
        const uint64_t left = a->creationSequence(), right = b->creationSequence();
        return left != 0 && (right == 0 || left < right);
    });
    // Indications stay enabled through the cleanups, as in an object manager
    // that delivers until it unloads a provider: what a provider sends as it
    // stops (the base server's "providers stopped") reaches the subscribers.
    for (ProviderHandle* provider : order)
        for (const std::string& problem : provider->stop(ctx))
            _diagnose(problem);
    // The providers are cleaned up: their disable entries are not called.
    {
        std::lock_guard<std::mutex> lock(_enableMutex);
        _indicationsEnabled = false;
    }

    // The broker stops forwarding to this host before the slot is freed for another host to start.
    sharedBroker().setBackend(nullptr);
    s_runningHost.store(nullptr);
    _state.store(State::Stopped);
}

void Host::_diagnose(const std::string& message) const
{
    if (_diagnostics)
        _diagnostics(message);
}

void Host::_fillContext(CimContext& ctx, const std::string& nameSpace) const
{
    ctx.setPinned(true);  // lent to plug-ins, never theirs to release
    if (!nameSpace.empty())
        ctx.set(CMPIInitNameSpace, CimValue::string(nameSpace));
    // Every context carries invocation flags 0 and the principal root.
    ctx.set(CMPIInvocationFlags, CimValue::uint32(0));
    ctx.set(CMPIPrincipal, CimValue::string("root"));
}

void Host::logMessage(int severity, const std::string& id, const std::string& text)
{
    static const char* const levels[] = {"", "info", "warning", "severe", "fatal"};
    // Severities 1 to 4 are named; any other value prints as "message".
    const char* level = severity >= 1 && severity <= 4 ? levels[severity] : "message";
    _diagnose(std::string("plug-in ") + level + (id.empty() ? "" : " from " + id) + ": " + text);
}

// With a diagnostics callback a breach is only reported; without one the process aborts.
void Host::_lifetimeBreach(const std::string& message) const
{
    if (_diagnostics) {
        _diagnostics(message);
        return;
    }
    std::fprintf(stderr, "qdt-cimom strict mode: %s\n", message.c_str());
    std::abort();
}

void Host::answersNotReleased(const CimContext&, size_t count)
{
    // count is the number of up-call answers still held when the thread detached.
    _lifetimeBreach("a plug-in thread detached holding " + std::to_string(count) +
                    " up-call answer(s) it never released");
}

void Host::propertySetOnClone(const CimInstance& clone, const std::string& property)
{
    _lifetimeBreach("a plug-in set property " + property + " on its clone of a filled instance of " +
                    clone.path().className() + ": build each instance once with all its properties");
}

}  // namespace Cimom
