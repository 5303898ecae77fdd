// The array-controller command interface: discovery, commands and reply readers.
#ifndef QKBMIC_H
#define QKBMIC_H

#include "bmic_commands.h"
#include "bmic_discovery.h"
#include "bmic_replies.h"
#include "bmic_types.h"

#endif
