# Tests of the markup helpers and of every screen template on real widgets (offscreen).
add_executable(quorvel_ui_screens_tests
    ${CMAKE_CURRENT_LIST_DIR}/markup_items_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markup_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_events_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/template_loading_test.cpp)
target_link_libraries(quorvel_ui_screens_tests PRIVATE
    quorvel_ui quorvel_platform_testing GTest::gtest_main quorvel_warnings)
# Qt and fontconfig keep a few allocations until exit; the sanitizer build ignores them.
set(quorvel_qt_test_environment
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION
    "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/platform/lsan.supp:print_suppressions=0")
gtest_discover_tests(quorvel_ui_screens_tests PROPERTIES ${quorvel_qt_test_environment})

# Developer tool, not part of the program: renders the main screens offscreen to PNG files.
# Built and run here so it keeps working as the screens change.
add_executable(quorvel_render_screens ${PROJECT_SOURCE_DIR}/tools/render_screens/main.cpp)
target_link_libraries(quorvel_render_screens PRIVATE
    quorvel_ui quorvel_history_window quorvel_platform_testing quorvel_warnings)
add_test(NAME render_screens
    COMMAND quorvel_render_screens ${CMAKE_CURRENT_BINARY_DIR}/rendered_screens)
set_tests_properties(render_screens PROPERTIES ${quorvel_qt_test_environment})
