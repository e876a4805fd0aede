# The main window's tab commands, dialogs and loading of stored requests, driven as a user would.
add_executable(quorvel_tab_commands_tests
    ${CMAKE_CURRENT_LIST_DIR}/favorite_prompt_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_loading_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_session_test.cpp)
target_link_libraries(quorvel_tab_commands_tests PRIVATE
    quorvel_ui quorvel_records quorvel_storage quorvel_platform_testing GTest::gtest_main
    quorvel_warnings)
target_compile_options(quorvel_tab_commands_tests PRIVATE -Wno-missing-field-initializers)
# One process per suite, ui.<suite>: each builds its own main windows.
quorvel_add_gtests(quorvel_tab_commands_tests SUITE_PROCESSES "*" SUITE_PREFIX "ui."
    PROPERTIES ${quorvel_qt_test_environment} TIMEOUT 120)
