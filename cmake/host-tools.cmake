# Build tools made by the host build (see tools/), used here to produce the
# generated data: the layout blob, the compiled skins and the icon.
set(PINEFORT_LAYOUTC ${PINEFORT_TOOLS_DIR}/layoutc/pinefort-layoutc)
set(PINEFORT_SKINC   ${PINEFORT_TOOLS_DIR}/skinc/pinefort-skinc)
set(PINEFORT_ICONC   ${PINEFORT_TOOLS_DIR}/iconc/pinefort-iconc)
