# Run by the install rules (`cmake --install`, cpack) to write the files made at install time.
# Each file is written under a private name and renamed into place, so that two installs from
# one build tree at once never read half a file.

function(_veltary_publish tmp out)
    get_filename_component(dir "${out}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(RENAME "${tmp}" "${out}")
endfunction()

function(_veltary_private_name out result)
    string(RANDOM LENGTH 12 suffix)
    get_filename_component(dir "${out}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    set(${result} "${out}.${suffix}" PARENT_SCOPE)
endfunction()

function(_veltary_write out content)
    _veltary_private_name("${out}" tmp)
    file(WRITE "${tmp}" "${content}")
    _veltary_publish("${tmp}" "${out}")
endfunction()

# gzip -9n: the most compression and no name or time in the header, so that packages built
# from the same sources are the same byte for byte.
function(veltary_gzip src out)
    _veltary_private_name("${out}" tmp)
    execute_process(COMMAND gzip -9nc INPUT_FILE "${src}" OUTPUT_FILE "${tmp}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE "${tmp}")
        message(FATAL_ERROR "gzip could not compress ${src}: ${status}")
    endif()
    _veltary_publish("${tmp}" "${out}")
endfunction()

# Debian's machine-readable copyright file, from an MIT licence laid out as "MIT License", one
# "Copyright (c) ..." line and the terms, each block after a blank line. The metainfo file
# METAINFO is CC0-1.0, as its metadata_license says.
function(veltary_write_copyright license out name source metainfo)
    file(READ "${license}" text)
    if(NOT text MATCHES "^MIT License\n\nCopyright \\([cC]\\) ([^\n]+)\n\n(.+[^\n])\n*$")
        message(FATAL_ERROR "${license} is not an MIT licence with one copyright line")
    endif()
    set(holders "${CMAKE_MATCH_1}")
    set(terms "${CMAKE_MATCH_2}")
    # A blank line would end the paragraph: the format writes it as " .".
    while(terms MATCHES "\n\n")
        string(REPLACE "\n\n" "\n.\n" terms "${terms}")
    endwhile()
    string(REPLACE "\n" "\n " terms "${terms}")
    # Debian calls this text of the MIT licence "Expat".
    _veltary_write("${out}" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${name}
Source: ${source}

Files: *
Copyright: ${holders}
License: Expat
 ${terms}

Files: ${metainfo}
Copyright: ${holders}
License: CC0-1.0
 On Debian systems, the complete text of the CC0 1.0 Universal licence is in
 /usr/share/common-licenses/CC0-1.0.
")
endfunction()

# The desktop entry with `Exec=veltary` replaced by the program's full path, so that the menu
# finds it wherever it went, whatever PATH the menu was started with.
function(veltary_write_desktop src out program)
    file(READ "${src}" text)
    string(REGEX MATCHALL "\nExec=[^\n]*" lines "${text}")
    if(NOT lines STREQUAL "\nExec=veltary")
        message(FATAL_ERROR "${src} must have the one line Exec=veltary, not: ${lines}")
    endif()
    # The desktop entry format: quote an argument with reserved characters, escape \ " ` $
    # inside the quotes, then escape every backslash again for the string value; % is doubled.
    set(exec "${program}")
    if(NOT exec MATCHES "^[-A-Za-z0-9_./+]+$")
        string(REGEX REPLACE "([\\\"`$])" "\\\\\\1" exec "${exec}")
        string(REPLACE "\\" "\\\\" exec "\"${exec}\"")
        string(REPLACE "%" "%%" exec "${exec}")
    endif()
    string(REPLACE "\nExec=veltary\n" "\nExec=${exec}\n" text "${text}")
    _veltary_write("${out}" "${text}")
endfunction()
