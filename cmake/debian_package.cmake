# Run by cpack -G DEB on the installed files before it packs them: the
# layout that Debian's policy asks of a package and a plain install does not
# need. The manual page and the release notes (as the changelog) are
# compressed as Debian compresses them, the licence becomes the copyright
# file in Debian's machine-readable form, and the program loses the
# compiler's notes, which strip leaves in.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})

execute_process(COMMAND ${CPACK_CLIPDEMO_STRIP} --remove-section=.comment --remove-section=.note
                        ${usr}/bin/${CPACK_PACKAGE_NAME} COMMAND_ERROR_IS_FATAL ANY)

# The release notes as a Debian changelog: each "## VERSION (YYYY-MM-DD)"
# of NEWS.md an entry, its items the entry's, the maintainer's name under it.
file(STRINGS ${CPACK_CLIPDEMO_NEWS} news ENCODING UTF-8)
set(changelog)
foreach(line IN LISTS news)
  if(line MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
    execute_process(COMMAND date -u -R -d ${CMAKE_MATCH_2} OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    if(changelog)
      string(APPEND changelog "\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${last_date}\n\n")
    endif()
    string(APPEND changelog "${CPACK_PACKAGE_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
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
