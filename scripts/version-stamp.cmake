# Writes the version header, Lib/Version.hpp, from Lib/Version.hpp.in with the
# commit the source tree is at and its date; run by the build (target
# tolmara_version) every time, in script mode:
#   cmake -DSOURCE_DIR=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_VERSION=... -P version-stamp.cmake
# configure_file leaves the header alone when its text is the same, so a build
# without a new commit compiles and links nothing because of it. Without git or
# its metadata the commit and the date are "unknown".
execute_process(COMMAND git log -1 --format=%h WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE TOLMARA_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE commit_result ERROR_QUIET)
execute_process(COMMAND git log -1 --format=%cd --date=format:%Y-%m-%d\ %H:%M:%S\ %z
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE TOLMARA_COMMIT_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_result ERROR_QUIET)
if(NOT commit_result EQUAL 0 OR NOT date_result EQUAL 0 OR NOT TOLMARA_COMMIT OR NOT TOLMARA_COMMIT_DATE)
  set(TOLMARA_COMMIT "unknown")
  set(TOLMARA_COMMIT_DATE "unknown")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
