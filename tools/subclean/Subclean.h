// subclean: removes every indication subscription, handler, listener
// destination and filter from the providers' namespace through the local CIM
// server's client interface. The whole run is one call, so that tests run it
// against a client of their choosing and read what it wrote.
#ifndef QDT_SUBCLEAN_SUBCLEAN_H
#define QDT_SUBCLEAN_SUBCLEAN_H

#include <ostream>

#include "CIMClient.h"

// Parses the options ("-v", "-y") with getopt, connects `client` and, with
// "-y", deletes. Returns the exit status: 0 only when "-y" was given and
// every deletion succeeded.
int runSubclean(int argc, char* argv[], CimXml::CIMClient& client, std::ostream& out, std::ostream& err);

#endif
