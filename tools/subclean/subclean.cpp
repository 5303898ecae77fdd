// subclean [-vy]: removes every indication subscription, handler, listener
// destination and filter from "root/qkz" through the local CIM server.
#include <exception>
#include <iostream>

#include "Subclean.h"

int main(int argc, char* argv[])
{
    try {
        CimXml::CIMClient client;
        return runSubclean(argc, argv, client, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "subclean: " << e.what() << '\n';
        return 1;
    }
}
