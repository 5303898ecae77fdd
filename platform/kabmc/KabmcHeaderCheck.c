/* The library's headers are C headers: this file only has to compile as C. */
#include "RXLtext.h"
#include "kabmc.h"
#include "kabmcIPMItext.h"

int kabmcHeaderCheckEnclosureBay(const BMC_t* session)
{
    return session->enclosure != 0 ? session->enclosure->bay : -1;
}
