# The main window as the history window's host, driven as a user would, and every secondary
# window following a theme switch.
add_executable(quorvel_main_window_history_tests
    ${CMAKE_CURRENT_LIST_DIR}/main_window_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/failure_lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_theme_switch_test.cpp)
target_include_directories(quorvel_main_window_history_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/history_window)
target_link_libraries(quorvel_main_window_history_tests PRIVATE
    quorvel_ui quorvel_history_window quorvel_storage quorvel_records quorvel_platform_testing
    GTest::gtest_main quorvel_warnings)
quorvel_add_gtests(quorvel_main_window_history_tests PROPERTIES ${quorvel_qt_test_environment})
