# The fuzz targets and the libraries each one exercises; shared by the libFuzzer build and
# the replay tests of the ordinary build.
set(QUORVEL_FUZZ_TARGETS json_reader record_codecs response_body json_line_spans markup_readers
    markup_line_spans session_json curl_commands environments_json collection_files)
set(QUORVEL_FUZZ_LIBS_json_reader quorvel_json)
set(QUORVEL_FUZZ_LIBS_record_codecs quorvel_records)
set(QUORVEL_FUZZ_LIBS_session_json quorvel_storage)
set(QUORVEL_FUZZ_LIBS_environments_json quorvel_storage)
set(QUORVEL_FUZZ_LIBS_response_body quorvel_screen_texts quorvel_json)
set(QUORVEL_FUZZ_LIBS_json_line_spans quorvel_presentation)
set(QUORVEL_FUZZ_LIBS_markup_line_spans quorvel_presentation)
set(QUORVEL_FUZZ_LIBS_curl_commands quorvel_curl_command quorvel_request)
find_package(Qt6 REQUIRED COMPONENTS Core)
set(QUORVEL_FUZZ_LIBS_markup_readers quorvel_platform quorvel_platform_internals Qt6::Core)
set(QUORVEL_FUZZ_LIBS_collection_files quorvel_collections)
set(QUORVEL_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
