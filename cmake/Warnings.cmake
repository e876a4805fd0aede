# quorvel_warnings: the warning set every target of ours links.
add_library(quorvel_warnings INTERFACE)
target_compile_options(quorvel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Wconversion -Wsign-conversion)
if(QUORVEL_WERROR)
    target_compile_options(quorvel_warnings INTERFACE -Werror)
endif()
