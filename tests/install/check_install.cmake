# Installs the build into a fresh prefix and starts the installed game from another folder, with
# nothing pointing it at its files: it must find its art and sounds and draw a screen of card art.
# Arguments: -DBUILD=<build folder> -DPREFIX=<throw-away prefix>.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/zelk share/applications/zelk.desktop share/icons/hicolor/scalable/apps/zelk.svg
             share/icons/hicolor/256x256/apps/zelk.png share/zelk/AssetBundles/book-backs.rcc
             share/zelk/Sounds/tracks.json)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "The installed game lacks ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${PREFIX}/elsewhere)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=ZELK_ASSETS QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
          ALSOFT_DRIVERS=null XDG_DATA_HOME=${PREFIX}/elsewhere/data
          ${PREFIX}/bin/zelk --size 844x390 --screen "Setup Game" --screenshot ${PREFIX}/elsewhere/setup.png
  WORKING_DIRECTORY ${PREFIX}/elsewhere
  RESULT_VARIABLE failed
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log
  TIMEOUT 60)
if(failed OR NOT EXISTS ${PREFIX}/elsewhere/setup.png)
  message(FATAL_ERROR "The installed game did not draw its set-up screen:\n${log}")
endif()
if(log MATCHES "Failed to load AssetBundle|No track list|has no portrait list")
  message(FATAL_ERROR "The installed game did not find its files:\n${log}")
endif()
file(REMOVE_RECURSE ${PREFIX})
