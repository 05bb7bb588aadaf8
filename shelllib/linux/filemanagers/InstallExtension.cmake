# Run by `cmake --install` for each file manager's extension: puts it where
# that file manager loads it from. Dolphin, GNOME Files, Nemo and Thunar load
# them from folders of the system (Dolphin also from QT_PLUGIN_PATH), so an
# installation into a system prefix (FQ_SYSTEM_PREFIXES: /usr, /usr/local)
# puts it there; any other prefix (~/.local) keeps it under its own lib/.
# Expects FQ_MODULE, FQ_HOST_FOLDER (the file manager's folder),
# FQ_PREFIX_FOLDER (the folder under any other prefix), and FQ_STRIP, the
# strip program that an installation with --strip (and CPack's packages) runs.
list(FIND FQ_SYSTEM_PREFIXES "${CMAKE_INSTALL_PREFIX}" systemPrefix)
if(systemPrefix GREATER -1)
  set(destination "${FQ_HOST_FOLDER}")  # file(INSTALL) adds DESTDIR
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${FQ_PREFIX_FOLDER}")  # file(INSTALL) adds DESTDIR
endif()
file(INSTALL "${FQ_MODULE}" DESTINATION "${destination}" TYPE MODULE)
if(CMAKE_INSTALL_DO_STRIP)
  get_filename_component(name "${FQ_MODULE}" NAME)
  execute_process(COMMAND "${FQ_STRIP}" --strip-unneeded "$ENV{DESTDIR}${destination}/${name}" COMMAND_ERROR_IS_FATAL ANY)
endif()
