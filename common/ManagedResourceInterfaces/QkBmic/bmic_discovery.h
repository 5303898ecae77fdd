// Finding array controllers and naming their logical drives' device nodes.
#ifndef BMIC_DISCOVERY_H
#define BMIC_DISCOVERY_H

#include "bmic_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Board whitelist of discovery; empty accepts every controller. A board id
 * already present keeps its first pattern. At most 16 pattern bytes are kept.
 * 0, or -1 when memory runs out. */
int bmic_whitelist_add_board(uint32_t boardId, const void* pattern, unsigned length);
void bmic_free_whitelist(void);

/* A fresh list of the controllers found (null when none); 0, or -1 when no
 * place to look could be read. */
int bmic_discover_controllers(bmic_controller_node_t** list);
void bmic_free_controller_list(bmic_controller_node_t** list);

int bmic_get_pci_info(int fd, OrbalControllerPCIInfo* info);

/* The device node of a logical drive, copied into name (nameSize bytes, always
 * terminated). 0, or -1 with name untouched when none is found or it does not fit. */
int bmic_logical_drive_os_name(int fd, const char* controllerPath, const bmic_lun_address_t* lun,
                               int logicalDrive, char* name, size_t nameSize);

#ifdef __cplusplus
}
#endif

#endif
