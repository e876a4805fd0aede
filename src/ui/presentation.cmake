# quorvel_presentation: the response area's texts and the header suggestions, free of Qt so
# worker threads can run them.
add_library(quorvel_presentation STATIC
    ${CMAKE_CURRENT_LIST_DIR}/body_file_name.cpp
    ${CMAKE_CURRENT_LIST_DIR}/body_kind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/header_suggestions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_highlight.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markup_highlight.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_marks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/response_cookies_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/response_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sent_request_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_texts.cpp)
target_include_directories(quorvel_presentation PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvel_presentation
    PUBLIC quorvel_common quorvel_request quorvel_screen_texts quorvel_variables
    PRIVATE quorvel_json quorvel_warnings)
