// Small helpers of the Fibre Channel adapter: cleaning the identity texts an
// HBA API library reports, and telling the null location code.
#ifndef FC_HBA_TEXTS_H
#define FC_HBA_TEXTS_H

// Cleans a text in place and answers it: trailing characters outside "!" to
// "}" are cut (the first character always stays), then every run of blanks
// becomes one blank. Vendors pad their fields with blanks, control
// characters and "~". An empty text stays empty.
char* cleanStr(char* text);

// Whether the 8 bytes are the null location code (BMC_physloc_NULL).
bool check_value(const void* location);

#endif
