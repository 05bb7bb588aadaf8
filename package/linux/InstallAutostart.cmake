# Run by `cmake --install`: puts the reminder program's autostart entry
# (FQ_AUTOSTART_ENTRY) into the system's autostart folder, /etc/xdg/autostart,
# for a system prefix (FQ_SYSTEM_PREFIXES: /usr, /usr/local); any other
# prefix keeps it under its own etc/xdg/autostart, which no desktop reads.
list(FIND FQ_SYSTEM_PREFIXES "${CMAKE_INSTALL_PREFIX}" systemPrefix)
if(systemPrefix GREATER -1)
  set(destination /etc/xdg/autostart)  # file(INSTALL) adds DESTDIR
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/etc/xdg/autostart")
endif()
file(INSTALL "${FQ_AUTOSTART_ENTRY}" DESTINATION "${destination}")
