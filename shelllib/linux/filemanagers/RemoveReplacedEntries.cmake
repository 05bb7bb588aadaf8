# Run by `cmake --install`: removes from the prefix the entries that earlier
# installations gave the file managers, which offered "Task Properties" on
# every folder: the extensions replace them.
set(data "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share")
foreach(old IN ITEMS "kio/servicemenus/fennquill-task-properties.desktop"
                     "nemo/actions/fennquill-task-properties.nemo_action" "nautilus/scripts/Task Properties")
  if(EXISTS "${data}/${old}")
    message(STATUS "Removing the replaced entry: ${data}/${old}")
    file(REMOVE "${data}/${old}")
  endif()
endforeach()
