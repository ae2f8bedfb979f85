# Read by cpack: a Debian package needs dpkg-shlibdeps to list the libraries
# it depends on; without it CPack would build a package that names none.
# And it holds the whole program: a cross build (a static program of
# another architecture) or one that left a feature out is no package.
if(CPACK_GENERATOR STREQUAL "DEB")
  # The files' times are the commit's, so that two builds make one package.
  if(CPACK_CLIPDEMO_DATE)
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_CLIPDEMO_DATE})
  endif()
  if(CPACK_CLIPDEMO_CROSS)
    message(FATAL_ERROR "cpack -G DEB packages a native build only: this build is a cross build, whose static "
      "program has neither displays nor the recording; build the package on the target machine")
  endif()
  if(NOT CPACK_CLIPDEMO_FEATURES STREQUAL "window;terminal;record;serve;page")
    message(FATAL_ERROR "cpack -G DEB packages the whole program, and this build leaves out some of the window, "
      "the terminal, --record, --serve and the web page (it has: ${CPACK_CLIPDEMO_FEATURES}); configure it with "
      "all five: cmake -DCLIPDEMO_PAGE=ON")
  endif()
  find_program(dpkg_shlibdeps dpkg-shlibdeps)
  if(NOT dpkg_shlibdeps)
    message(FATAL_ERROR "cpack -G DEB needs dpkg-shlibdeps (Debian package dpkg-dev) to find the package's dependencies")
  endif()
endif()
