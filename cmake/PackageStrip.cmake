# Run by CPack on the staged files before it builds the package: strips the programs as Debian's
# dh_strip does, which also drops the compilers' notes in .comment and .note. The version record
# stays: it lies in a section that the program loads.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/libexec/lunisol/*")
if(NOT programs)
  message(FATAL_ERROR "PackageStrip: no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_LUNISOL_STRIP}" --remove-section=.comment --remove-section=.note
      "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
