// i686 only. ESP is kept in EDI across the call: a callee with the wrong
// calling convention moves ESP but keeps the callee-saved registers.
#include "stack_checked_call.h"

asm(R"(
    .text
    .globl _pinefort_callStdcall6Checked
    .def   _pinefort_callStdcall6Checked; .scl 2; .type 32; .endef
_pinefort_callStdcall6Checked:
    pushl %ebp
    movl  %esp, %ebp
    pushl %esi
    pushl %edi
    movl  12(%ebp), %esi      # args
    movl  %esp, %edi          # ESP before the arguments
    pushl 20(%esi)
    pushl 16(%esi)
    pushl 12(%esi)
    pushl 8(%esi)
    pushl 4(%esi)
    pushl (%esi)
    call  *8(%ebp)
    movl  16(%ebp), %ecx
    movl  %eax, (%ecx)
    xorl  %eax, %eax
    cmpl  %esp, %edi
    sete  %al
    movl  %edi, %esp          # whatever the callee left or took
    popl  %edi
    popl  %esi
    popl  %ebp
    ret
)");
