/*
 * Keeps the factories that SystemAdapters makes adapters from, one atomic function pointer each,
 * starting at the adapters' own. computerSystem and blade load the current pointer and wrap its
 * result in a unique_ptr for the caller. setFactoriesForTests stores replacements, and null
 * restores the adapters' own.
 */
#include "SystemAdapters.h"

#include <atomic>

namespace QDT {

namespace {

// Atomic so that a test swapping them never races a sender reading them.
std::atomic<SystemAdapters::ComputerSystemFactory> computerSystemFactory{computerSystemMRAFactory};
std::atomic<SystemAdapters::BladeFactory> bladeFactory{BladeMRAFactory};

}  // namespace

std::unique_ptr<ComputerSystemMRA> SystemAdapters::computerSystem(Logger& logger)
{
    return std::unique_ptr<ComputerSystemMRA>(computerSystemFactory.load()(logger));
}

std::unique_ptr<BladeMRA> SystemAdapters::blade(Logger& logger)
{
    return std::unique_ptr<BladeMRA>(bladeFactory.load()(logger));
}

void SystemAdapters::setFactoriesForTests(ComputerSystemFactory computerSystem, BladeFactory blade)
{
    computerSystemFactory.store(computerSystem ? computerSystem : computerSystemMRAFactory);
    bladeFactory.store(blade ? blade : BladeMRAFactory);
}

}  // namespace QDT
