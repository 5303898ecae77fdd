/*
 * CMPI platform selection. Plug-ins and the object manager of this system are
 * built for x86-64 Linux with GCC or Clang; other platforms are rejected early
 * so that a mismatched binary interface never goes unnoticed.
 */
#ifndef _CMPIPL_H_
#define _CMPIPL_H_

#if !defined(CMPI_PLATFORM_LINUX_GENERIC_GNU)
#  if defined(__linux__) && defined(__GNUC__)
#    define CMPI_PLATFORM_LINUX_GENERIC_GNU 1
#  else
#    error "These CMPI headers support Linux with a GNU-compatible compiler only"
#  endif
#endif

#endif /* _CMPIPL_H_ */
