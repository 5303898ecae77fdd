// The last kernel messages about an interface, from the kernel log
// (/bin/dmesg): the last line about its link ("NIC Link is Up ...") and the
// last line about it at all, each from the interface's name on, joined by
// "; ". A line counts when the name stands in it as a whole word.
#ifndef ETHERNET_KERNEL_LINK_MESSAGE_H
#define ETHERNET_KERNEL_LINK_MESSAGE_H

#include <string>

#include "CommandRunner.h"

// Empty when the log names the interface nowhere or cannot be read.
std::string kernelLinkMessage(const std::string& ifName, QDT::CommandRunner& runner);

#endif
