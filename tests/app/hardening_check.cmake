# Checks that the built program and multitouch library carry the hardening:
#   cmake -DREADELF=... -DNM=... -DPROGRAM=... -DLIBRARY=... -DFORTIFIED=ON|OFF -P hardening_check.cmake
# Each missing property is named, and the check fails if any is.
set(failures "")

function(read_elf file option out)
  execute_process(COMMAND ${READELF} --wide ${option} ${file}
    OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} ${option} ${file} failed: ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(require file text pattern what)
  if(NOT text MATCHES "${pattern}")
    set(failures "${failures}\n  ${file}: ${what}" PARENT_SCOPE)
  endif()
endfunction()

foreach(file IN ITEMS ${PROGRAM} ${LIBRARY})
  get_filename_component(name ${file} NAME)
  read_elf(${file} --dynamic dynamic)
  read_elf(${file} --program-headers headers)
  require(${name} "${dynamic}" "\\(BIND_NOW\\)|\\(FLAGS_1\\)[^\n]*NOW" "symbols are not bound at start (-z now)")
  require(${name} "${headers}" "GNU_RELRO" "no read-only relocations (-z relro)")
  require(${name} "${headers}" "GNU_STACK[^\n]*RW " "an executable stack")
endforeach()

get_filename_component(program ${PROGRAM} NAME)
read_elf(${PROGRAM} --file-header header)
read_elf(${PROGRAM} --dynamic dynamic)
require(${program} "${header}" "Type:[ ]+DYN" "not position-independent (-pie)")
require(${program} "${dynamic}" "\\(FLAGS_1\\)[^\n]*PIE" "not marked as a position-independent executable")

execute_process(COMMAND ${NM} --dynamic --undefined-only ${PROGRAM}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} ${PROGRAM} failed: ${error}")
endif()
require(${program} "${symbols}" "__stack_chk_fail" "no stack protector (-fstack-protector-strong)")
if(FORTIFIED)
  require(${program} "${symbols}" "__[a-z_]+_chk" "no checked string or memory functions (-D_FORTIFY_SOURCE=2)")
endif()

if(failures)
  message(FATAL_ERROR "The build is not hardened:${failures}")
endif()
message(STATUS "${program} and the multitouch library are hardened")
