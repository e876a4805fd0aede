# Tests of the markup helpers and of every screen template on real widgets (offscreen).
add_executable(quorvel_ui_screens_tests
    ${CMAKE_CURRENT_LIST_DIR}/markup_items_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_events_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/template_loading_test.cpp)
target_include_directories(quorvel_ui_screens_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/screen_parts)
target_link_libraries(quorvel_ui_screens_tests PRIVATE
    quorvel_ui quorvel_platform_testing GTest::gtest_main quorvel_warnings)
# Qt and fontconfig keep a few allocations until exit; the sanitizer build ignores them.
set(quorvel_qt_test_environment
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION
    "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/platform/lsan.supp:print_suppressions=0")
quorvel_add_gtests(quorvel_ui_screens_tests PROPERTIES ${quorvel_qt_test_environment})

# The real main window driven as a user would, sending to a local httpbin.
add_executable(quorvel_main_window_tests
    ${CMAKE_CURRENT_LIST_DIR}/body_views_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/curl_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/environment_send_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/environments_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/header_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_colors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/response_viewer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_cancel_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_settings_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/upload_flow_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/request/server_process.cpp
    ${PROJECT_SOURCE_DIR}/tests/request/stall_server.cpp
    ${PROJECT_SOURCE_DIR}/tests/request/test_servers.cpp)
target_link_libraries(quorvel_main_window_tests PRIVATE
    quorvel_ui quorvel_records quorvel_storage quorvel_platform_testing GTest::gtest_main
    quorvel_warnings)
target_compile_definitions(quorvel_main_window_tests PRIVATE
    QUORVEL_TEST_SERVERS_DIR="${PROJECT_SOURCE_DIR}/tests/request/servers")
target_compile_options(quorvel_main_window_tests PRIVATE -Wno-missing-field-initializers)
# The window tests share one process per suite, ui.<suite>, so each suite starts its server once.
quorvel_add_gtests(quorvel_main_window_tests SUITE_PROCESSES "*" SUITE_PREFIX "ui."
    PROPERTIES ${quorvel_qt_test_environment} TIMEOUT 120)
# Restored placements again at scale 2, where the one offscreen screen has half as many units
# each way.
add_test(NAME ui.RestoredPlacement.scale_2
    COMMAND quorvel_main_window_tests --gtest_filter=*RestoredPlacement.*)
set_tests_properties(ui.RestoredPlacement.scale_2 PROPERTIES
    ${quorvel_qt_test_environment} TIMEOUT 120)
set_property(TEST ui.RestoredPlacement.scale_2 APPEND PROPERTY ENVIRONMENT "QT_SCALE_FACTOR=2")

# Developer tool, not part of the program: renders the main screens offscreen to PNG files.
# Built and run here so it keeps working as the screens change.
add_executable(quorvel_render_screens ${PROJECT_SOURCE_DIR}/tools/render_screens/main.cpp)
target_link_libraries(quorvel_render_screens PRIVATE
    quorvel_ui quorvel_history_window quorvel_platform_testing quorvel_warnings)
add_test(NAME render_screens
    COMMAND quorvel_render_screens ${CMAKE_CURRENT_BINARY_DIR}/rendered_screens)
set_tests_properties(render_screens PROPERTIES ${quorvel_qt_test_environment})

# Developer tool: the real main window after a send to a local httpbin, rendered for the README.
add_executable(quorvel_render_main_window
    ${PROJECT_SOURCE_DIR}/tools/render_main_window/main.cpp
    ${PROJECT_SOURCE_DIR}/tests/request/server_process.cpp
    ${PROJECT_SOURCE_DIR}/tests/request/test_servers.cpp)
target_include_directories(quorvel_render_main_window PRIVATE ${PROJECT_SOURCE_DIR}/tests/request)
target_compile_definitions(quorvel_render_main_window PRIVATE
    QUORVEL_TEST_SERVERS_DIR="${PROJECT_SOURCE_DIR}/tests/request/servers")
target_link_libraries(quorvel_render_main_window PRIVATE
    quorvel_ui quorvel_platform_testing quorvel_warnings)
