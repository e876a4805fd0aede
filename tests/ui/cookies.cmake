# The Keep cookies switch and the kept cookies, on the real main window against a local server.
add_executable(quorvel_cookie_tests
    ${CMAKE_CURRENT_LIST_DIR}/cookie_flow_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/request/server_process.cpp
    ${PROJECT_SOURCE_DIR}/tests/request/test_servers.cpp)
target_link_libraries(quorvel_cookie_tests PRIVATE
    quorvel_ui quorvel_request quorvel_records quorvel_storage quorvel_platform_testing
    GTest::gtest_main quorvel_warnings)
target_compile_definitions(quorvel_cookie_tests PRIVATE
    QUORVEL_TEST_SERVERS_DIR="${PROJECT_SOURCE_DIR}/tests/request/servers")
# One process per suite, ui.<suite>: each builds its own main windows.
quorvel_add_gtests(quorvel_cookie_tests SUITE_PROCESSES "*" SUITE_PREFIX "ui."
    PROPERTIES ${quorvel_qt_test_environment} TIMEOUT 120)
