# quorvel_body_editing: what the request body box does with JSON (its keys, the check shown
# under it, Format), free of Qt so that the check may run on a worker thread.
add_library(quorvel_body_editing STATIC
    ${CMAKE_CURRENT_LIST_DIR}/json_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_check_worker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_edit_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_reindent.cpp)
target_include_directories(quorvel_body_editing PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvel_body_editing PUBLIC quorvel_common PRIVATE quorvel_warnings)
