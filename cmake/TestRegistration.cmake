# One rule registers the tests of every GoogleTest binary: ctest asks the binary what it holds,
# so a suite added to a binary runs without touching any CMake list.
include(GoogleTest)

# quorvel_add_gtests(<target> [TEST_PREFIX <text>] [NO_PRETTY_VALUES]
#                    [SUITE_PROCESSES <pattern> SUITE_PREFIX <text>] [DISCOVERY_TIMEOUT <seconds>]
#                    [LABELS <label>...] [PROPERTIES <name> <value>...])
# Each test runs as its own ctest test named <TEST_PREFIX><suite>.<test>; the suites whose name
# (without an instantiation prefix) matches the gtest pattern SUITE_PROCESSES ("*": all) run
# instead as one ctest test per suite named <SUITE_PREFIX><suite>, so a suite that starts a
# server starts it once.
# LABELS also gathers the binary under the build target <label>_tests.
function(quorvel_add_gtests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_VALUES"
        "TEST_PREFIX;SUITE_PROCESSES;SUITE_PREFIX;DISCOVERY_TIMEOUT" "LABELS;PROPERTIES")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quorvel_add_gtests: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_DISCOVERY_TIMEOUT)
        set(arg_DISCOVERY_TIMEOUT 60)
    endif()
    set(properties ${arg_PROPERTIES})
    if(arg_LABELS)
        list(APPEND properties LABELS "${arg_LABELS}")
        foreach(label IN LISTS arg_LABELS)
            if(NOT TARGET ${label}_tests)
                add_custom_target(${label}_tests)
            endif()
            add_dependencies(${label}_tests ${target})
        endforeach()
    endif()

    set(one_per_test_filter "")
    if(arg_SUITE_PROCESSES)
        set(suites "${arg_SUITE_PROCESSES}.*:*/${arg_SUITE_PROCESSES}.*")
        set(one_per_test_filter "-${suites}")
        quorvel_discover_suites(${target} "${arg_SUITE_PREFIX}" "${suites}"
            ${arg_DISCOVERY_TIMEOUT} "${properties}")
    endif()
    if(NOT arg_SUITE_PROCESSES STREQUAL "*")
        set(pretty)
        if(arg_NO_PRETTY_VALUES)
            set(pretty NO_PRETTY_VALUES)
        endif()
        set(filter)
        if(one_per_test_filter)
            set(filter TEST_FILTER "${one_per_test_filter}")
        endif()
        gtest_discover_tests(${target} TEST_PREFIX "${arg_TEST_PREFIX}" ${filter} ${pretty}
            DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT} PROPERTIES ${properties})
    endif()
endfunction()

# Writes the ctest script that, each time ctest reads the build folder, lists the suites of
# <target> that match the gtest filter <suites> and adds one test per suite.
function(quorvel_discover_suites target prefix suites timeout properties)
    set(quoted_properties "")
    foreach(item IN LISTS properties)
        string(APPEND quoted_properties " [==[${item}]==]")
    endforeach()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${script}" CONTENT
"include([==[${PROJECT_SOURCE_DIR}/cmake/SuiteTests.cmake]==])
quorvel_add_suite_tests(TARGET ${target} EXECUTABLE [==[$<TARGET_FILE:${target}>]==]
    PREFIX [==[${prefix}]==] SUITES [==[${suites}]==] TIMEOUT ${timeout}
    PROPERTIES${quoted_properties})
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
