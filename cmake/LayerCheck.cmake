# Fails the build when a layer includes a later one: the engine (src/platform) knows nothing of
# the game, and the game's rules (src/game) know nothing of its content (src/content). The
# compiler catches such an include in a source file; this check also finds it in a header that
# only a later layer happens to include.
#   cmake -DSOURCE_DIR=<repo> -DSTAMP=<file to touch when clean> -P LayerCheck.cmake

set(later_of_platform "game|content")
set(later_of_game "content")

set(faults "")
foreach(layer platform game)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${layer}/*.hpp" "${SOURCE_DIR}/src/${layer}/*.cpp")
  list(SORT files)
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${later_of_${layer}})/")
    foreach(line ${lines})
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(STRIP "${line}" line)
      string(APPEND faults "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "a layer includes a later one (platform <- game <- content <- app):${faults}")
endif()
file(TOUCH "${STAMP}")
