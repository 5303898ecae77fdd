// qdt-cimom --plugins <dir> <operation> [arguments]; see CimomCli.h.
#include <iostream>

#include "CimomCli.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Cimom::CimomCli(std::cout, std::cerr).run(args);
}
