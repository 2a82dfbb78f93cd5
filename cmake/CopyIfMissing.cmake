if(NOT EXISTS ${DST})
  configure_file(${SRC} ${DST} COPYONLY)
endif()
