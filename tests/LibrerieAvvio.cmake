# cmake -DESEGUIBILE=<program> -DOBJDUMP=<objdump> -DVIETATE=<lib;lib...> -P LibrerieAvvio.cmake
# Fails when the program needs one of the libraries VIETATE at start-up: named among its own
# NEEDED entries, or loaded through another library (as the dynamic loader resolves them).
foreach(v ESEGUIBILE OBJDUMP VIETATE)
  if(NOT ${v})
    message(FATAL_ERROR "LibrerieAvvio: ${v} not given")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${ESEGUIBILE} OUTPUT_VARIABLE intestazioni RESULT_VARIABLE esito)
if(NOT esito EQUAL 0 OR NOT intestazioni MATCHES "NEEDED")
  message(FATAL_ERROR "LibrerieAvvio: cannot read the dynamic section of ${ESEGUIBILE}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n ]+" necessarie "${intestazioni}")
list(TRANSFORM necessarie REPLACE "NEEDED +" "")

# Every library loaded at start-up, indirect ones included (the loader lists them without
# running the program).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${ESEGUIBILE}
  OUTPUT_VARIABLE caricate RESULT_VARIABLE esito)
if(NOT esito EQUAL 0 OR NOT caricate MATCHES "libc\\.so")
  message(FATAL_ERROR "LibrerieAvvio: the loader did not list the libraries of ${ESEGUIBILE}")
endif()
string(REGEX MATCHALL "[^\t\n ]+\\.so[^\t\n ]* =>" indirette "${caricate}")
list(TRANSFORM indirette REPLACE " =>" "")

set(trovate "")
foreach(libreria IN LISTS necessarie indirette)
  foreach(vietata IN LISTS VIETATE)
    if(libreria MATCHES "^${vietata}\\.so")
      list(APPEND trovate ${libreria})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES trovate)
if(trovate)
  message(FATAL_ERROR "LibrerieAvvio: ${ESEGUIBILE} needs at start-up: ${trovate}")
endif()
message(STATUS "LibrerieAvvio: ${ESEGUIBILE} needs none of: ${VIETATE}")
