# The program: the application object over the module libraries, and its bundled icon.
find_package(Qt6 REQUIRED COMPONENTS Core)

# The window icon's images, carried inside the executable as Qt resources
# (":/quorvel/icons/quorvel-{size}.png"); the platform layer gives them to every window.
set(quorvel_icon_files)
foreach(size IN LISTS QUORVEL_ICON_SIZES)
    list(APPEND quorvel_icon_files ${PROJECT_SOURCE_DIR}/resources/icons/quorvel-${size}.png)
endforeach()
add_library(quorvel_app STATIC ${CMAKE_CURRENT_LIST_DIR}/application.cpp)
qt_add_resources(quorvel_app quorvel_icons
    PREFIX "/quorvel/icons"
    BASE ${PROJECT_SOURCE_DIR}/resources/icons
    FILES ${quorvel_icon_files})
target_include_directories(quorvel_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quorvel_app
    PUBLIC quorvel_ui
    PRIVATE Qt6::Core quorvel_platform quorvel_request quorvel_storage quorvel_history_window
            quorvel_common
            quorvel_warnings)
target_compile_definitions(quorvel_app PRIVATE QUORVEL_APP_ID="${QUORVEL_APP_ID}")

add_executable(quorvel ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(quorvel PRIVATE quorvel_app quorvel_warnings)
