# Tests of the Qt-free response presentation texts.
add_executable(presentation_tests
    ${CMAKE_CURRENT_LIST_DIR}/body_file_name_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/body_kind_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_highlight_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markup_highlight_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_marks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/response_display_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_texts_test.cpp)
target_link_libraries(presentation_tests PRIVATE quorvel_presentation quorvel_warnings GTest::gtest_main)
quorvel_add_gtests(presentation_tests)
