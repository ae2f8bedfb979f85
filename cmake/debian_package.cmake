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

# The release notes as a Debian changelog: each "## VERSION (YYYY-MM-DD)"
# of NEWS.md an entry, its items the entry's, the maintainer's name under it;
# "## Unreleased" the entry of this package's version, at its commit's time.
file(STRINGS ${CPACK_CLIPDEMO_NEWS} news ENCODING UTF-8)
set(changelog)
foreach(line IN LISTS news)
  set(version)
  if(line MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
    set(version ${CMAKE_MATCH_1})
    set(day -d ${CMAKE_MATCH_2})
  elseif(line STREQUAL "## Unreleased")
    set(version ${CPACK_PACKAGE_VERSION})
    set(day)
    if(CPACK_CLIPDEMO_DATE)
      set(day -d @${CPACK_CLIPDEMO_DATE})
    endif()
  endif()
  if(version)
    execute_process(COMMAND date -u -R ${day} OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    if(changelog)
      string(APPEND changelog "\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${last_date}\n\n")
    endif()
    string(APPEND changelog "${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium\n\n")
    set(last_date ${date})
  elseif(changelog AND line MATCHES "^- (.*)")
    string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(changelog AND line MATCHES "^  (.*)")
    string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(NOT changelog)
  message(FATAL_ERROR "${CPACK_CLIPDEMO_NEWS} has no release \"## VERSION (YYYY-MM-DD)\"")
endif()
file(WRITE ${doc}/changelog "${changelog}\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${last_date}\n")

file(GLOB pages ${usr}/share/man/man*/*)
foreach(file ${pages} ${doc}/changelog)
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The licence's own text under its holders, as the copyright file's one
# paragraph: each line indented by a space, an empty line as " .".
file(READ ${CPACK_RESOURCE_FILE_LICENSE} licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]*)\n+(.*[^\n])\n*$")
  message(FATAL_ERROR "${CPACK_RESOURCE_FILE_LICENSE} has no line \"Copyright (c) ...\" before its text")
endif()
set(holders ${CMAKE_MATCH_1})
string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " text " ${text}")
set(source)
if(CPACK_DEBIAN_PACKAGE_HOMEPAGE)
  set(source "Source: ${CPACK_DEBIAN_PACKAGE_HOMEPAGE}\n")
endif()
file(WRITE ${doc}/copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}
${source}
Files: *
Copyright: ${holders}
License: Expat
${text}
")
file(REMOVE ${doc}/LICENSE)
