# Run by cpack -G DEB on the installed files before it packs them: the
# layout that Debian's policy asks of a package and a plain install does not
# need. The manual page and the release notes (as the changelog) are
# compressed as Debian compresses them, the licence becomes the copyright
# file in Debian's machine-readable form, and the program and its modules
# lose the compiler's notes, which strip leaves in. The package Depends on
# the libraries of the program, which runs headless and in the terminal,
# and Recommends those that only the displays' modules load.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})

file(GLOB modules ${usr}/lib/*/clipdemo/*.so ${usr}/lib/clipdemo/*.so)
execute_process(COMMAND ${CPACK_CLIPDEMO_STRIP} --remove-section=.comment --remove-section=.note
                        ${usr}/bin/${CPACK_PACKAGE_NAME} ${modules} COMMAND_ERROR_IS_FATAL ANY)

# The packages of the libraries these files need, as dpkg-shlibdeps says
# them ("libc6 (>= 2.34), ..."), in a scratch directory of its own.
function(packages_of out)
  set(scratch ${CPACK_TEMPORARY_DIRECTORY}/../shlibdeps)
  file(MAKE_DIRECTORY ${scratch}/debian)
  file(WRITE ${scratch}/debian/control "")
  execute_process(COMMAND dpkg-shlibdeps -O ${ARGN} WORKING_DIRECTORY ${scratch}
                  OUTPUT_VARIABLE said ERROR_VARIABLE warnings COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "^shlibs:Depends=([^\n]*).*" "\\1" said "${said}")
  set(${out} "${said}" PARENT_SCOPE)
endfunction()
packages_of(depends ${usr}/bin/${CPACK_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
if(modules)
  packages_of(wanted ${modules})
  # What the program depends on already is left out.
  string(REGEX REPLACE " \\([^)]*\\)" "" needed "${depends}")
  string(REPLACE ", " ";" needed "${needed}")
  string(REPLACE ", " ";" wanted "${wanted}")
  set(recommends)
  foreach(package IN LISTS wanted)
    string(REGEX MATCH "^[^ ]+" name "${package}")
    list(FIND needed "${name}" at)
    if(at EQUAL -1)
      list(APPEND recommends "${package}")
    endif()
  endforeach()
  list(JOIN recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
endif()

# The release notes as a Debian changelog, their Unreleased entry this
# package's version at its commit's time.
include(${CMAKE_CURRENT_LIST_DIR}/news_changelog.cmake)
news_changelog(${CPACK_CLIPDEMO_NEWS} ${CPACK_PACKAGE_NAME} "${CPACK_DEBIAN_PACKAGE_MAINTAINER}"
               "${CPACK_PACKAGE_VERSION}" "${CPACK_CLIPDEMO_DATE}" changelog)
file(WRITE ${doc}/changelog "${changelog}")

file(GLOB pages ${usr}/share/man/man*/*)
foreach(file ${pages} ${doc}/changelog)
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The copyright file is the source package's, which names every licence
# the package holds, with the project's address as its Source when it has
# one.
file(READ ${CPACK_CLIPDEMO_SOURCE}/debian/copyright copyright)
if(CPACK_DEBIAN_PACKAGE_HOMEPAGE)
  string(REPLACE "Upstream-Name: clipdemo\n" "Upstream-Name: clipdemo\nSource: ${CPACK_DEBIAN_PACKAGE_HOMEPAGE}\n"
         copyright "${copyright}")
endif()
file(WRITE ${doc}/copyright "${copyright}")
file(REMOVE ${doc}/LICENSE)
