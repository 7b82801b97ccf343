# The mastering check: every clip of assets/sounds/ measured as the game hears it (decoded) and
# held to the house rules (peak, the effects' common loudness, loop seams, rates, the size of
# the download), and the checker's own test on small clips made to break each rule.
# Needs python3 and oggdec (vorbis-tools, in scripts/bootstrap).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME sound_mastering
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/sound/measure.py
                 --sounds ${CMAKE_SOURCE_DIR}/assets/sounds --doc ${CMAKE_SOURCE_DIR}/docs/sound.md)
add_test(NAME sound_mastering_self_test
         COMMAND Python3::Interpreter -m unittest -q measure_test
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/sound)
set_tests_properties(sound_mastering PROPERTIES TIMEOUT 300)
