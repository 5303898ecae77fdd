// callRomService(entry, registers): the one way into the firmware's memory
// service. The service is 32-bit register code reached with a near call; it
// keeps the stack, the frame pointer and r12 (the block's address) intact.
// Everything else the C++ side may rely on is saved here.

// clang-format off
asm(R"(
    .text
    .globl callRomService
    .hidden callRomService
    .type callRomService, @function
    .intel_syntax noprefix
callRomService:
    endbr64
    push rbp
    mov rbp, rsp
    push rbx
    push r12
    push r13
    push r14
    push r15
    sub rsp, 8
    mov r12, rsi
    mov r13, rdi
    mov ebx, dword ptr [r12 + 4]
    mov ecx, dword ptr [r12 + 8]
    mov edx, dword ptr [r12 + 12]
    mov esi, dword ptr [r12 + 16]
    mov edi, dword ptr [r12 + 20]
    mov eax, dword ptr [r12 + 0]
    call r13
    pushfq
    pop r13
    cld
    mov dword ptr [r12 + 0], eax
    mov dword ptr [r12 + 4], ebx
    mov dword ptr [r12 + 8], ecx
    mov dword ptr [r12 + 12], edx
    mov dword ptr [r12 + 16], esi
    mov dword ptr [r12 + 20], edi
    mov dword ptr [r12 + 28], r13d
    add rsp, 8
    pop r15
    pop r14
    pop r13
    pop r12
    pop rbx
    pop rbp
    ret
    .att_syntax prefix
    .size callRomService, .-callRomService
)");
// clang-format on
