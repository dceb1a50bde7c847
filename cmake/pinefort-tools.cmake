# The build tools by target name: the host build's own targets, or in the
# Windows build the ones imported from the host build's exported file.
foreach(tool layoutc skinc iconc)
  string(TOUPPER ${tool} upper)
  if(TARGET host::pinefort-${tool})
    set(PINEFORT_${upper} host::pinefort-${tool})
  else()
    set(PINEFORT_${upper} pinefort-${tool})
  endif()
endforeach()
