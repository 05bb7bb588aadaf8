# A cross build runs some tools of this tree on the build machine (the
# drawing of the status pictures). They come from a build of this tree for
# the build machine, which lists them in its HostTools.cmake:
#   -DFQ_HOST_TOOLS=<native build>/HostTools.cmake
# The test command builds build/ before build-win/ and passes it.
set(FQ_HOST_TOOLS "" CACHE FILEPATH "HostTools.cmake of a native build of this tree")
if(NOT EXISTS "${FQ_HOST_TOOLS}")
  message(FATAL_ERROR "A cross build runs tools built for this machine: build this tree natively first "
                      "and pass -DFQ_HOST_TOOLS=<that build>/HostTools.cmake")
endif()
include(${FQ_HOST_TOOLS})
