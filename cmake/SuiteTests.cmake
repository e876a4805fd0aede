# Run by ctest (see quorvel_discover_suites in TestRegistration.cmake): one test per suite of a
# GoogleTest binary, found by asking the binary for its list.

# quorvel_add_suite_tests(TARGET <name> EXECUTABLE <path> PREFIX <text> SUITES <gtest filter>
#                         TIMEOUT <seconds> PROPERTIES <name> <value>...)
# Adds <prefix><suite> running every test of <suite> and of its instantiations; a binary not yet
# built gives one failing test named <target>_NOT_BUILT.
function(quorvel_add_suite_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;EXECUTABLE;PREFIX;SUITES;TIMEOUT" "PROPERTIES")
    if(NOT EXISTS "${arg_EXECUTABLE}")
        add_test(${arg_TARGET}_NOT_BUILT ${arg_TARGET}_NOT_BUILT)
        return()
    endif()
    execute_process(COMMAND "${arg_EXECUTABLE}" --gtest_list_tests "--gtest_filter=${arg_SUITES}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT ${arg_TIMEOUT})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${arg_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    foreach(line IN LISTS lines)
        # Suite lines stand at the start of the line and end in a dot, perhaps before a comment.
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            string(REGEX REPLACE "^.*/" "" suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    foreach(suite IN LISTS suites)
        set(name "${arg_PREFIX}${suite}")
        add_test("${name}" "${arg_EXECUTABLE}" "--gtest_filter=${suite}.*:*/${suite}.*")
        if(arg_PROPERTIES)
            set_tests_properties("${name}" PROPERTIES ${arg_PROPERTIES})
        endif()
    endforeach()
endfunction()
