# Tests of the markup helpers and of every screen template.
add_executable(quorvel_ui_screens_tests
    ${CMAKE_CURRENT_LIST_DIR}/markup_items_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markup_text_test.cpp)
target_link_libraries(quorvel_ui_screens_tests PRIVATE quorvel_ui GTest::gtest_main quorvel_warnings)
gtest_discover_tests(quorvel_ui_screens_tests)
