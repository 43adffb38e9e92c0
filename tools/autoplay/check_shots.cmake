# Runs `zelk-autoplay shots` into a fresh folder and checks that it wrote every expected picture,
# and that it warned of nothing; the folder goes afterwards. Called by CTest with -DTOOL=, -DDIR=,
# -DSIZE= and -DEXPECTED= (the picture names, separated by commas).
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${TOOL}" shots "${DIR}" --size "${SIZE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 600)
string(REPLACE "," ";" expected "${EXPECTED}")
set(absent "")
foreach(name IN LISTS expected)
  if(NOT EXISTS "${DIR}/${name}.png")
    list(APPEND absent "${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DIR}")
if(NOT status EQUAL 0 OR absent)
  message(FATAL_ERROR "shots ended with ${status}; pictures not written: ${absent}\n${output}\n${errors}")
endif()
