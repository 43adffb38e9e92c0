# The Qt side of the game: one library a layer above the core, each a QML module where it brings
# types or scenes to QML, and the executable that joins them.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Qml Quick QuickControls2 Network WebSockets)
find_package(Qt6Keychain REQUIRED)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

set(CMAKE_AUTOMOC ON)

# Every Qt target uses one precompiled header of these, made once: a header made for each target
# would cost 150 MB of disk apiece.
set(ZELK_QT_PCH <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <QtCore/QPointer>
                <QtGui/QColor> <QtQml/QQmlEngine> <QtQuick/QQuickItem> <functional> <memory> <string>
                <vector>)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/zelk_qt_pch.cpp "// Compiled only to make the shared precompiled header.\n")
add_library(zelk_qt_pch OBJECT ${CMAKE_CURRENT_BINARY_DIR}/zelk_qt_pch.cpp)
set_target_properties(zelk_qt_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(zelk_qt_pch PRIVATE zelk_options Qt6::Quick)
target_precompile_headers(zelk_qt_pch PRIVATE ${ZELK_QT_PCH})
function(zelk_qt_pch target)
  target_precompile_headers(${target} REUSE_FROM zelk_qt_pch)
endfunction()

# A layer of the Qt side: a static library of the folder's C++ files.
function(zelk_qt_layer target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC zelk_options ${ARGN})
  zelk_qt_pch(${target})
endfunction()

# Code that Qt's tools write (compiled QML, type registrations) is not held to our warnings.
function(zelk_quiet_generated target)
  # Deferred arguments are expanded late: bake the name in now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zelk_quiet_generated_now ${target})")
endfunction()
function(zelk_quiet_generated_now target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "^${CMAKE_CURRENT_BINARY_DIR}|^\\.rcc/|_qmltyperegistrations|qmlcache")
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-Wno-error;-Wno-shadow")
    endif()
  endforeach()
endfunction()

add_subdirectory(platform)
add_subdirectory(net)
add_subdirectory(app)
add_subdirectory(view)
add_subdirectory(ui/widgets)
add_subdirectory(ui/play)
add_subdirectory(ui/screens)
add_subdirectory(ui/lobby)

# The game composed whole (services, engine, window): the game's main and the tools that drive the
# real game both link it.
add_library(zelk_game_app STATIC game_app.cpp)
target_link_libraries(zelk_game_app PUBLIC zelk_options zelk_ui_widgets zelk_ui_widgetsplugin zelk_app zelk_appplugin
                                           zelk_platform Qt6::QuickControls2)
zelk_qt_pch(zelk_game_app)
# The screens join the game once their folders hold code.
foreach(screens zelk_ui_play zelk_ui_screens zelk_ui_lobby)
  if(TARGET ${screens})
    target_link_libraries(zelk_game_app PUBLIC ${screens} ${screens}plugin)
  endif()
endforeach()

qt_add_executable(zelk main.cpp)
target_link_libraries(zelk PRIVATE zelk_game_app)
zelk_qt_pch(zelk)

# `cmake --install <build> --prefix <P>`: the game runs from any prefix, as <P>/bin/zelk with its
# built assets in <P>/share/zelk (the scenes and string tables are compiled into the binary).
install(TARGETS zelk RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/AssetBundles ${CMAKE_BINARY_DIR}/assets/Sounds
        DESTINATION share/zelk)
install(FILES ${CMAKE_SOURCE_DIR}/assets/zelk.desktop DESTINATION share/applications)
