# What a Windows program of this tree needs beside its .exe: Qt's DLLs, the
# Qt plugins it loads from the program's folder, and the MinGW runtime DLLs.
# The build copies them into bin/, where the programs and their tests run
# under Wine; fq_install_windows_runtime() puts them beside FQ.exe.

function(fq_mingw_runtime_dll name out)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot find ${name}")
  endif()
  get_filename_component(path ${path} REALPATH)
  set(${out} ${path} PARENT_SCOPE)
endfunction()

set(FQ_WINDOWS_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  fq_mingw_runtime_dll(${dll} path)
  list(APPEND FQ_WINDOWS_RUNTIME_DLLS ${path})
endforeach()
foreach(module Core Gui Widgets Network)
  list(APPEND FQ_WINDOWS_RUNTIME_DLLS $<TARGET_FILE:Qt6::${module}>)
endforeach()
# The plugins by the folder Qt looks for them in, beside the program.
set(FQ_WINDOWS_PLATFORM_PLUGINS $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(FQ_WINDOWS_STYLE_PLUGINS $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
# TLS for the sync through Windows' own schannel; the certificate-only
# backend reads certificates where no TLS is wanted.
set(FQ_WINDOWS_TLS_PLUGINS $<TARGET_FILE:Qt6::QSchannelBackendPlugin> $<TARGET_FILE:Qt6::QTlsBackendCertOnlyPlugin>)
# Only the tests use these: Qt Test, and the platform without a display.
set(FQ_WINDOWS_TEST_DLLS $<TARGET_FILE:Qt6::Test>)
set(FQ_WINDOWS_TEST_PLATFORM_PLUGINS $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>)

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_custom_target(fq_windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles ${bin}/tls
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FQ_WINDOWS_RUNTIME_DLLS} ${FQ_WINDOWS_TEST_DLLS} ${bin}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${FQ_WINDOWS_PLATFORM_PLUGINS} ${FQ_WINDOWS_TEST_PLATFORM_PLUGINS} ${bin}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FQ_WINDOWS_STYLE_PLUGINS} ${bin}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${FQ_WINDOWS_TLS_PLUGINS} ${bin}/tls
  COMMENT "Copying the Qt and MinGW runtime DLLs beside the programs"
  VERBATIM)

# The runtime beside a program installed into destination. The DLLs come
# with their symbol tables: an installation that strips its programs (the
# installer's) strips them too, which takes away two thirds of their size.
function(fq_install_windows_runtime destination)
  install(FILES ${FQ_WINDOWS_RUNTIME_DLLS} DESTINATION ${destination})
  install(FILES ${FQ_WINDOWS_PLATFORM_PLUGINS} DESTINATION ${destination}/platforms)
  install(FILES ${FQ_WINDOWS_STYLE_PLUGINS} DESTINATION ${destination}/styles)
  install(FILES ${FQ_WINDOWS_TLS_PLUGINS} DESTINATION ${destination}/tls)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/*.dll\")
      foreach(dll IN LISTS dlls)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()")
endfunction()
