# Read by cpack: a Debian package needs dpkg-shlibdeps to list the libraries
# it depends on; without it CPack would build a package that names none.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(dpkg_shlibdeps dpkg-shlibdeps)
  if(NOT dpkg_shlibdeps)
    message(FATAL_ERROR "cpack -G DEB needs dpkg-shlibdeps (Debian package dpkg-dev) to find the package's dependencies")
  endif()
endif()
