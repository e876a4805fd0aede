# quorvel_ui: the main window and its screen templates, built on the shared screen pieces; it
# opens the history window as its host.
add_library(quorvel_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/body_editor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/body_upload_markup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/body_upload_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/closed_tabs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cookie_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cookie_keeper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cookies_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/curl_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/environment_picker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/environment_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/environments_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/favorite_prompt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_part_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_rows_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_body_styler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_value_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_history_host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markup_body_styler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markup_items.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reference_colors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/request_page_markup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/request_tab_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/response_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/response_viewer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/row_markup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_command.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_keeper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_loading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_registry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_snapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tab_tool_tip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/untouched_tab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_markup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp)
target_include_directories(quorvel_ui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvel_ui
    PUBLIC quorvel_platform quorvel_screen_parts quorvel_presentation quorvel_history_window
           quorvel_records quorvel_common quorvel_body_editing
    PRIVATE quorvel_curl_command quorvel_request quorvel_storage quorvel_variables quorvel_warnings)
