# The release notes, NEWS.md, as a Debian changelog: each
# "## VERSION (YYYY-MM-DD)" an entry, its items the entry's, the
# maintainer's name under it. "## Unreleased" is the entry of the version
# given, dated at the time given (seconds since 1970), or left out when no
# version is given. Included by the package's build; run on its own it
# writes the changelog of the releases alone to standard output, the
# source package's debian/changelog:
#   cmake -DNEWS=NEWS.md -P cmake/news_changelog.cmake
function(news_changelog news name maintainer unreleased_version unreleased_date out)
  file(STRINGS ${news} lines ENCODING UTF-8)
  set(changelog)
  set(taking OFF)
  foreach(line IN LISTS lines)
    set(version)
    if(line MATCHES "^## ([^ ]+) \\(([0-9-]+)\\)$")
      set(version ${CMAKE_MATCH_1})
      set(day -d ${CMAKE_MATCH_2})
    elseif(line STREQUAL "## Unreleased")
      set(taking OFF)
      if(unreleased_version)
        set(version ${unreleased_version})
        set(day)
        if(unreleased_date)
          set(day -d @${unreleased_date})
        endif()
      endif()
    endif()
    if(version)
      execute_process(COMMAND date -u -R ${day} OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                      COMMAND_ERROR_IS_FATAL ANY)
      if(changelog)
        string(APPEND changelog "\n -- ${maintainer}  ${last_date}\n\n")
      endif()
      string(APPEND changelog "${name} (${version}) unstable; urgency=medium\n\n")
      set(last_date ${date})
      set(taking ON)
    elseif(taking AND line MATCHES "^- (.*)")
      string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(taking AND line MATCHES "^  (.*)")
      string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(NOT changelog)
    message(FATAL_ERROR "${news} has no release \"## VERSION (YYYY-MM-DD)\"")
  endif()
  set(${out} "${changelog}\n -- ${maintainer}  ${last_date}\n" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  news_changelog(${NEWS} clipdemo "clipdemo developers <clipdemo@example.org>" "" "" changelog)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${changelog}")
endif()
