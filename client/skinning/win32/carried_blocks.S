// The carried kit library and the 33 skins, each a byte block in read-only
// data: a 32-bit dimension count (1), a 32-bit byte count, then the file's
// bytes. The build passes each file's path as a macro.
#define BYTE_BLOCK(symbol, path) \
    .balign 4; symbol: .long 1; .long 2f - 1f; 1: .incbin path; 2:

    .section .rdata,"dr"
    .globl _pinefort_skinKitBlock
BYTE_BLOCK(_pinefort_skinKitBlock, PINEFORT_KIT_IMAGE)
BYTE_BLOCK(pinefort_skin1, PINEFORT_SKIN_1)
BYTE_BLOCK(pinefort_skin2, PINEFORT_SKIN_2)
BYTE_BLOCK(pinefort_skin3, PINEFORT_SKIN_3)
BYTE_BLOCK(pinefort_skin4, PINEFORT_SKIN_4)
BYTE_BLOCK(pinefort_skin5, PINEFORT_SKIN_5)
BYTE_BLOCK(pinefort_skin6, PINEFORT_SKIN_6)
BYTE_BLOCK(pinefort_skin7, PINEFORT_SKIN_7)
BYTE_BLOCK(pinefort_skin8, PINEFORT_SKIN_8)
BYTE_BLOCK(pinefort_skin9, PINEFORT_SKIN_9)
BYTE_BLOCK(pinefort_skin10, PINEFORT_SKIN_10)
BYTE_BLOCK(pinefort_skin11, PINEFORT_SKIN_11)
BYTE_BLOCK(pinefort_skin12, PINEFORT_SKIN_12)
BYTE_BLOCK(pinefort_skin13, PINEFORT_SKIN_13)
BYTE_BLOCK(pinefort_skin14, PINEFORT_SKIN_14)
BYTE_BLOCK(pinefort_skin15, PINEFORT_SKIN_15)
BYTE_BLOCK(pinefort_skin16, PINEFORT_SKIN_16)
BYTE_BLOCK(pinefort_skin17, PINEFORT_SKIN_17)
BYTE_BLOCK(pinefort_skin18, PINEFORT_SKIN_18)
BYTE_BLOCK(pinefort_skin19, PINEFORT_SKIN_19)
BYTE_BLOCK(pinefort_skin20, PINEFORT_SKIN_20)
BYTE_BLOCK(pinefort_skin21, PINEFORT_SKIN_21)
BYTE_BLOCK(pinefort_skin22, PINEFORT_SKIN_22)
BYTE_BLOCK(pinefort_skin23, PINEFORT_SKIN_23)
BYTE_BLOCK(pinefort_skin24, PINEFORT_SKIN_24)
BYTE_BLOCK(pinefort_skin25, PINEFORT_SKIN_25)
BYTE_BLOCK(pinefort_skin26, PINEFORT_SKIN_26)
BYTE_BLOCK(pinefort_skin27, PINEFORT_SKIN_27)
BYTE_BLOCK(pinefort_skin28, PINEFORT_SKIN_28)
BYTE_BLOCK(pinefort_skin29, PINEFORT_SKIN_29)
BYTE_BLOCK(pinefort_skin30, PINEFORT_SKIN_30)
BYTE_BLOCK(pinefort_skin31, PINEFORT_SKIN_31)
BYTE_BLOCK(pinefort_skin32, PINEFORT_SKIN_32)
BYTE_BLOCK(pinefort_skin33, PINEFORT_SKIN_33)

    .balign 4
    .globl _pinefort_skinCatalogBlocks
_pinefort_skinCatalogBlocks:
    .long pinefort_skin1, pinefort_skin2, pinefort_skin3, pinefort_skin4, pinefort_skin5
    .long pinefort_skin6, pinefort_skin7, pinefort_skin8, pinefort_skin9, pinefort_skin10
    .long pinefort_skin11, pinefort_skin12, pinefort_skin13, pinefort_skin14, pinefort_skin15
    .long pinefort_skin16, pinefort_skin17, pinefort_skin18, pinefort_skin19, pinefort_skin20
    .long pinefort_skin21, pinefort_skin22, pinefort_skin23, pinefort_skin24, pinefort_skin25
    .long pinefort_skin26, pinefort_skin27, pinefort_skin28, pinefort_skin29, pinefort_skin30
    .long pinefort_skin31, pinefort_skin32, pinefort_skin33
