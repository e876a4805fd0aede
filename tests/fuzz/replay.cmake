# Replays the committed fuzz inputs through each target as ordinary tests.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(target IN LISTS QUORVEL_FUZZ_TARGETS)
    add_executable(fuzz_replay_${target}
        ${QUORVEL_FUZZ_DIR}/fuzz_${target}.cpp ${QUORVEL_FUZZ_DIR}/replay_main.cpp)
    target_include_directories(fuzz_replay_${target} PRIVATE
        ${QUORVEL_FUZZ_DIR} ${PROJECT_SOURCE_DIR}/tests/json)
    target_link_libraries(fuzz_replay_${target} PRIVATE ${QUORVEL_FUZZ_LIBS_${target}} quorvel_warnings)
    add_test(NAME fuzz_replay_${target}
        COMMAND fuzz_replay_${target} ${QUORVEL_FUZZ_DIR}/corpus/${target})
endforeach()
