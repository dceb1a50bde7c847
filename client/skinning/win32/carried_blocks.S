// The carried kit library and the carried skins, each a byte block in
// read-only data: a 32-bit dimension count (1), a 32-bit byte count, then the
// file's bytes. The build passes the kit's path as a macro and generates the
// skins' blocks and their table (carried_skin_blocks.inc).
#define BYTE_BLOCK(symbol, path) \
    .balign 4; symbol: .long 1; .long 2f - 1f; 1: .incbin path; 2:

    .section .rdata,"dr"
    .globl _pinefort_skinKitBlock
BYTE_BLOCK(_pinefort_skinKitBlock, PINEFORT_KIT_IMAGE)
#include "carried_skin_blocks.inc"
