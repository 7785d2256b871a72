# quenda_package_version(SOURCE_DIR PROJECT_VERSION VERSION_VAR EPOCH_VAR)
# The package's version and file time, both from the commit being built: a tagged release
# (vX.Y.Z on the commit) is X.Y.Z; any other commit is X.Y.Z+gitYYYYMMDD.HHMMSS.HASH from its
# commit time in UTC, so a later build sorts after an earlier one. The time is the commit's
# (SOURCE_DATE_EPOCH, unless the caller's environment already sets one), so a build repeats.
# Outside a git checkout the version is the project's and the time the caller's.
function(quenda_package_version source_dir project_version version_var epoch_var)
  set(version ${project_version})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  execute_process(COMMAND git -C ${source_dir} log -1 --format=%ct
    OUTPUT_VARIABLE commit_time RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    if(epoch STREQUAL "")
      set(epoch ${commit_time})
    endif()
    execute_process(COMMAND git -C ${source_dir} describe --exact-match --tags --match v${project_version} HEAD
      RESULT_VARIABLE tagged OUTPUT_QUIET ERROR_QUIET)
    if(NOT tagged EQUAL 0)
      execute_process(COMMAND git -C ${source_dir} rev-parse --short=7 HEAD
        OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
        git -C ${source_dir} log -1 --date=format-local:%Y%m%d.%H%M%S --format=%cd
        OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE)
      set(version "${project_version}+git${stamp}.${hash}")
    endif()
  endif()
  set(${version_var} ${version} PARENT_SCOPE)
  set(${epoch_var} "${epoch}" PARENT_SCOPE)
endfunction()

# cmake -DSOURCE_DIR=... -DPROJECT_VERSION=... -P cmake/QuendaVersion.cmake prints the version
# and the time on standard output, one per line (scripts/package-check).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  quenda_package_version(${SOURCE_DIR} ${PROJECT_VERSION} version epoch)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${epoch}")
endif()
