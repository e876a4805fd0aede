# The request body box's JSON help alone: keys, the check and its worker, Format.
add_executable(body_editing_tests
    ${CMAKE_CURRENT_LIST_DIR}/json_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_check_worker_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_edit_keys_test.cpp)
target_link_libraries(body_editing_tests PRIVATE quorvel_body_editing quorvel_warnings GTest::gtest_main)
# Below the screens: the check worker's threads run under the tsan preset too.
quorvel_add_gtests(body_editing_tests LABELS below_screens)

# The same help in the real body box of the main window (offscreen), by keys and clicks.
add_executable(quorvel_body_editor_tests ${CMAKE_CURRENT_LIST_DIR}/body_editor_test.cpp)
target_link_libraries(quorvel_body_editor_tests PRIVATE
    quorvel_ui quorvel_platform_testing GTest::gtest_main quorvel_warnings)
quorvel_add_gtests(quorvel_body_editor_tests SUITE_PROCESSES "*" SUITE_PREFIX "ui."
    PROPERTIES ${quorvel_qt_test_environment} TIMEOUT 120)
