# The browser build's assets, sorted into their packages (PACKAGES, web/packages.txt): each
# file of ASSETS is copied to STAGE/<package>/<its path>, "core" for those no package names.
# Sounds become Ogg Vorbis on the way where OGGENC is given (oggenc, from vorbis-tools): a
# tenth of the WAV's size, decoded by the engine as it decodes WAV (AudioClip tries .wav,
# then .ogg). Fonts are cut down to the characters the game writes (Latin-1 and punctuation:
# no text of the game has others) where FONT_PYTHON (a Python with fontTools) is given. Run
# as cmake -DASSETS=... -DSTAGE=... -DPACKAGES=... [-DOGGENC=...] [-DFONT_PYTHON=...]
# -P stage.cmake.
file(REMOVE_RECURSE ${STAGE})
file(STRINGS ${PACKAGES} lines REGEX "^[^#]")
set(names "")
foreach(line ${lines})
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(POP_FRONT words name when)
    list(APPEND names ${name})
    set(paths_${name} ${words})
endforeach()

# The package that holds `relative` (a path under ASSETS, without its ending for sounds).
function(package_of relative out)
    string(LENGTH "${relative}" length)
    foreach(name ${names})
        foreach(p ${paths_${name}})
            string(LENGTH "${p}" n)
            if(n GREATER length)
                continue()
            endif()
            string(SUBSTRING "${relative}" 0 ${n} head)
            string(SUBSTRING "${relative}/" ${n} 1 next)
            if(head STREQUAL p AND (next STREQUAL "/" OR next STREQUAL "." OR relative STREQUAL p))
                set(${out} ${name} PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    set(${out} core PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*)
foreach(relative ${files})
    package_of(${relative} package)
    get_filename_component(folder ${STAGE}/${package}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    if(OGGENC AND relative MATCHES "\\.wav$")
        string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${STAGE}/${package}/${relative})
        execute_process(COMMAND ${OGGENC} --quiet --quality 4 -o ${ogg} ${ASSETS}/${relative}
                        RESULT_VARIABLE failed)
        if(NOT failed)
            continue()
        endif()
        message(WARNING "oggenc could not encode ${relative}: the WAV is kept")
    endif()
    if(FONT_PYTHON AND relative MATCHES "\\.ttf$")
        execute_process(COMMAND ${FONT_PYTHON} -m fontTools.subset ${ASSETS}/${relative}
                                --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+FFFD
                                --output-file=${STAGE}/${package}/${relative}
                        RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
        if(NOT failed)
            continue()
        endif()
        message(WARNING "fontTools could not cut ${relative}: the whole font is kept")
    endif()
    file(COPY ${ASSETS}/${relative} DESTINATION ${folder})
endforeach()
foreach(name core ${names})
    file(MAKE_DIRECTORY ${STAGE}/${name})
endforeach()
