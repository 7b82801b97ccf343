# Compiles one include at a time against a folder's library include root (build/layers/<folder>)
# and checks that the build takes an include down the order of src/layers.txt and refuses one
# up it or across to a peer. Run as a test: cmake -DCXX=... -DLAYERS=... -DWORK=... -P this.
#
# Each case: folder, header, and whether it must compile.
set(cases
  "gym|ui/UIAnimations.h|yes"
  "gym|frame/Implementation.h|yes"
  "gym|story/TutorialManager.h|no"
  "gym|fight/FightSceneController.h|no"
  "fight|story/TutorialManager.h|no"
  "fight|clients/ClientsController.h|yes"
  "ui|gym/GameUIManager.h|no"
  "data|frame/SingletonComponent.h|yes"
  "frame|data/DataController.h|no"
  "platform/run|frame/AudioManager.h|no"
  "platform/motion|platform/scene/Engine.h|yes"
  "platform/scene|platform/motion/Tween.h|no"
  "platform/store|platform/time/Time.h|no"
  "content|story/TutorialManager.h|yes")

# The refusal is told from the compiler's message, which follows the locale: read it in English.
set(ENV{LC_ALL} C)

file(MAKE_DIRECTORY "${WORK}")
set(failed 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 folder)
  list(GET parts 1 header)
  list(GET parts 2 want)
  string(MAKE_C_IDENTIFIER "${folder}_${header}" stem)
  set(source "${WORK}/${stem}.cpp")
  file(WRITE "${source}" "#include \"${header}\"\n")
  execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only -I "${LAYERS}/${folder}" "${source}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(want STREQUAL "yes" AND NOT result EQUAL 0)
    message(SEND_ERROR "${folder} may include ${header}, but it did not compile:\n${out}")
    set(failed 1)
  elseif(want STREQUAL "no" AND result EQUAL 0)
    message(SEND_ERROR "${folder} must not reach ${header}, but it compiled")
    set(failed 1)
  elseif(want STREQUAL "no" AND NOT out MATCHES "${header}: No such file")
    # Refused for another reason would hide a root that lets the header through.
    message(SEND_ERROR "${folder} including ${header} failed, but not as a missing header:\n${out}")
    set(failed 1)
  else()
    message(STATUS "${folder} -> ${header}: ${want}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the include roots do not keep src/layers.txt")
endif()
