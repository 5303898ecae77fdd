// Diagnostics of the pass-through library, printed to the standard error
// stream only while the marker file "/tmp/debug_qksgio" is present.
#ifndef QKSGIO_DIAGNOSTICS_H
#define QKSGIO_DIAGNOSTICS_H

namespace qksgio {

void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qksgio

#endif
