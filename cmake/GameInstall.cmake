# `cmake --install`: the executable and its generated Data side by side in
# lib/bramblet2 (the game finds Data beside its real file), a link on bin for
# PATH, the desktop entry and the generator's icons in the hicolor theme.
set(GAME_INSTALL_DIR lib/bramblet2)
install(TARGETS Bramblet2 RUNTIME DESTINATION ${GAME_INSTALL_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Data DESTINATION ${GAME_INSTALL_DIR} PATTERN .stamp EXCLUDE)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${GAME_INSTALL_DIR}/Bramblet2 \"\${bin}/bramblet2\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/bramblet2 -> ../${GAME_INSTALL_DIR}/Bramblet2\")")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/bramblet2.desktop DESTINATION share/applications)
foreach(size ${GAME_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/bramblet2.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
