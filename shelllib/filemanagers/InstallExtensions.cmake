# Run by `cmake --install`: puts each file manager's extension where that
# file manager loads it from. Dolphin, GNOME Files, Nemo and Thunar load
# them from folders of the system (Dolphin also from QT_PLUGIN_PATH), so an
# installation into a system prefix (FQ_SYSTEM_PREFIXES: /usr, /usr/local)
# puts them there; any other prefix (~/.local) keeps them under its own lib/.
# Expects FQ_EXTENSIONS: entries "module|host folder|folder under the prefix",
# and FQ_STRIP, the strip program that an installation with --strip (and
# CPack's package) runs on them.
list(FIND FQ_SYSTEM_PREFIXES "${CMAKE_INSTALL_PREFIX}" systemPrefix)
foreach(entry IN LISTS FQ_EXTENSIONS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 module)
  list(GET parts 1 hostFolder)
  list(GET parts 2 prefixFolder)
  if(systemPrefix GREATER -1)
    set(destination "${hostFolder}")  # file(INSTALL) adds DESTDIR
  else()
    set(destination "${CMAKE_INSTALL_PREFIX}/${prefixFolder}")  # file(INSTALL) adds DESTDIR
  endif()
  file(INSTALL "${module}" DESTINATION "${destination}" TYPE MODULE)
  if(CMAKE_INSTALL_DO_STRIP)
    get_filename_component(name "${module}" NAME)
    execute_process(COMMAND "${FQ_STRIP}" --strip-unneeded "$ENV{DESTDIR}${destination}/${name}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

# The entries earlier installations gave the file managers, which offered
# "Task Properties" on every folder: the extensions replace them.
set(data "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share")
foreach(old IN ITEMS "kio/servicemenus/fennquill-task-properties.desktop"
                     "nemo/actions/fennquill-task-properties.nemo_action" "nautilus/scripts/Task Properties")
  if(EXISTS "${data}/${old}")
    message(STATUS "Removing the replaced entry: ${data}/${old}")
    file(REMOVE "${data}/${old}")
  endif()
endforeach()
