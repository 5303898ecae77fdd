// Inside the library: the box table's side of freeing an HBA.
#ifndef QDT_SAS_BOX_TABLE_H
#define QDT_SAS_BOX_TABLE_H

#include "MptSasMRA.h"

namespace mptsasmra {

// Takes this very box out of the table when it is in it.
void forgetBox(const SasStorageBox* box);

} // namespace mptsasmra

#endif
