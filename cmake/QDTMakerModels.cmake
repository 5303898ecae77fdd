# The maker's model identifiers: SMBIOS system family texts that mark its two
# server platforms. One setting of the build, read by the physical-location
# library and by the computer-system, CPU and blade adapters. The values here
# stand in for the maker's; a build for its servers sets the real ones.
set(QDT_TALVOREN_FAMILY_TEXT_LONG "QK Talvoren SX9000 Server" CACHE STRING "Talvoren SMBIOS family text, long form")
set(QDT_TALVOREN_FAMILY_TEXT_SHORT "SX9000" CACHE STRING "Talvoren SMBIOS family text, short form")
set(QDT_BRISVALE_FAMILY_TEXT_1 "QK Brisvale BX1000" CACHE STRING "First Brisvale SMBIOS family text (any letter case)")
set(QDT_BRISVALE_FAMILY_TEXT_2 "QK Brisvale BX2000" CACHE STRING "Second Brisvale SMBIOS family text (any letter case)")
set(QDT_BRISVALE_FAMILY_TEXT_3 "QK Brisvale BX3000" CACHE STRING "Third Brisvale SMBIOS family text (any letter case)")
