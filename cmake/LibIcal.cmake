# libical as the target fq_libical: the system's on Linux (pkg-config), on
# Windows the static build that scripts/windows-libraries makes
# (-DLibIcal_DIR=<libraries>/libical/lib/cmake/LibIcal).
if(TARGET fq_libical)
  return()
endif()
add_library(fq_libical INTERFACE)
if(WIN32)
  find_package(LibIcal CONFIG REQUIRED)
  target_link_libraries(fq_libical INTERFACE ical)
  # The static libraries' headers would otherwise ask for a DLL's symbols.
  target_compile_definitions(fq_libical INTERFACE LIBICAL_ICAL_STATIC_DEFINE LIBICAL_ICALSS_STATIC_DEFINE)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
  target_link_libraries(fq_libical INTERFACE PkgConfig::LIBICAL)
endif()
