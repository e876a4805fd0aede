# The request body box's JSON help alone: keys, the check and its worker, Format.
add_executable(body_editing_tests
    ${CMAKE_CURRENT_LIST_DIR}/json_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_check_worker_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_edit_keys_test.cpp)
target_link_libraries(body_editing_tests PRIVATE quorvel_body_editing quorvel_warnings GTest::gtest_main)
quorvel_add_gtests(body_editing_tests)
