# Read by cpack before it builds a package: without SOURCE_DATE_EPOCH from outside, every file
# in the package is dated by the changelog's latest entry, so rebuilds are identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND dpkg-parsechangelog -l "${CPACK_VELTARY_CHANGELOG}" -STimestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "cannot read the date of ${CPACK_VELTARY_CHANGELOG}: ${status}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
