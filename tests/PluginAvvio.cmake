# cmake -DESEGUIBILE=<program> -DMODELLO=<model database> -DINI=<settings file> -DCARTELLA=<work folder>
#       -P PluginAvvio.cmake
# Fails when the program's start-up loads an image-format plugin: on a fresh install with an
# empty database it runs until its window has shown, with the loader reporting every library it
# loads, dlopen included. The start-up draws its own pictures and reads Qt's arrows as PNG.
foreach(v ESEGUIBILE MODELLO INI CARTELLA)
  if(NOT ${v})
    message(FATAL_ERROR "PluginAvvio: ${v} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${CARTELLA})
file(MAKE_DIRECTORY ${CARTELLA}/bin ${CARTELLA}/Dati ${CARTELLA}/Dati0 ${CARTELLA}/run)
# A runtime folder of its own: a copy of the program running elsewhere for this user is not
# this one's concern (the single-copy check would ask about it).
file(CHMOD ${CARTELLA}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY_FILE ${MODELLO} ${CARTELLA}/Dati0/FexBase0.mdb)
file(COPY_FILE ${MODELLO} ${CARTELLA}/Dati/FexBase.mdb)
# The model counts as applied, so no structure update is offered.
file(READ ${INI} impostazioni)
file(WRITE ${CARTELLA}/bin/Paltor.ini "${impostazioni}[AGGIORNAMENTI]\r\nDBBASE=99999\r\n")

execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${CARTELLA}/run
  ${ESEGUIBILE} --cartella-programma ${CARTELLA}/bin --esci-dopo-avvio
  RESULT_VARIABLE esito OUTPUT_QUIET ERROR_VARIABLE registro TIMEOUT 60)
file(REMOVE_RECURSE ${CARTELLA})
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "PluginAvvio: the start-up ended with ${esito}")
endif()
if(NOT registro MATCHES "file=[^\n]*libqoffscreen")
  message(FATAL_ERROR "PluginAvvio: the loader reported no plugin at all")
endif()
string(REGEX MATCHALL "file=[^ \t\n]*imageformats/[^ \t\n]+" caricati "${registro}")
list(REMOVE_DUPLICATES caricati)
if(caricati)
  message(FATAL_ERROR "PluginAvvio: the start-up loads image plugins: ${caricati}")
endif()
message(STATUS "PluginAvvio: no image plugin at start-up")
