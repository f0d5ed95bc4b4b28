# libFuzzer targets need clang while the main build uses g++, so each fuzzer is compiled by custom commands
# beside the main build and run for a bounded time as a ctest test. Where clang++ or its fuzzer runtime is
# missing, the test is registered and reports itself skipped.
# Set before the guard: a directory that includes this file after another one still needs the variable.
set(VELKORA_FUZZER_SANITIZERS -fsanitize=fuzzer,address,undefined)
include_guard(GLOBAL)

find_program(VELKORA_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)

# Only a working toolchain is remembered, so installing clang later needs no cache cleaning.
if(VELKORA_CLANGXX AND NOT VELKORA_FUZZER_TOOLCHAIN_OK)
  set(probe_dir ${CMAKE_BINARY_DIR}/fuzzer-probe)
  file(WRITE ${probe_dir}/probe.cpp
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${VELKORA_CLANGXX} ${VELKORA_FUZZER_SANITIZERS} ${probe_dir}/probe.cpp -o ${probe_dir}/probe
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(VELKORA_FUZZER_TOOLCHAIN_OK ON CACHE INTERNAL "clang++ links libFuzzer with the sanitizers")
  endif()
endif()

# velkora_add_fuzzer(<name> SOURCES <files...> [INCLUDE_DIRS <dirs...>] [LINK_OPTIONS <options...>]
#                    [DICTIONARY <file>] [CORPUS <dir>] [SECONDS <n>] [RUNS <n>])
# SOURCES holds the fuzz entry point and every project source it needs, all compiled with the
# instrumentation; outside libraries come in through LINK_OPTIONS (for example -lsodium).
# The run starts from seed 1 with the inputs of CORPUS (kept in the repository, only read) and those that earlier
# runs of this build found (in the build folder), and stops after RUNS inputs or SECONDS seconds.
function(velkora_add_fuzzer name)
  cmake_parse_arguments(ARG "" "DICTIONARY;CORPUS;SECONDS;RUNS" "SOURCES;INCLUDE_DIRS;LINK_OPTIONS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  if(NOT ARG_RUNS)
    set(ARG_RUNS 50000)
  endif()

  if(NOT VELKORA_FUZZER_TOOLCHAIN_OK OR VELKORA_SANITIZE)
    add_test(NAME ${name} COMMAND sh -c "echo 'clang++ with the libFuzzer runtime not found, or a sanitizer build: skipped'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS fuzz)
    return()
  endif()

  # A finding's stack trace needs files and lines only: line tables, not full debug information.
  set(flags -std=c++20 -O1 -gline-tables-only -fno-omit-frame-pointer ${VELKORA_FUZZER_SANITIZERS} -fno-sanitize-recover=undefined)
  foreach(dir IN LISTS ARG_INCLUDE_DIRS)
    list(APPEND flags -I${dir})
  endforeach()

  set(object_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.fuzz)
  # A source that several fuzzers compile with the same flags (the URL parser, UTF-8) is compiled once for all
  # of them: its object is named by the source and the flags, and its rule belongs to the first fuzzer that
  # needs it, which the later ones wait for.
  string(MD5 flags_key "${flags}")
  string(SUBSTRING ${flags_key} 0 8 flags_key)
  set(shared_dir ${CMAKE_BINARY_DIR}/fuzz-objects/${flags_key})
  set(objects)
  set(owners)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source_path ${source} ABSOLUTE)
    file(RELATIVE_PATH source_name ${CMAKE_SOURCE_DIR} ${source_path})
    string(MAKE_C_IDENTIFIER ${source_name} source_name)
    set(object ${shared_dir}/${source_name}.o)
    get_property(owner GLOBAL PROPERTY VELKORA_FUZZ_OBJECT_OWNER_${flags_key}_${source_name})
    if(owner)
      list(APPEND owners ${owner})
    else()
      set_property(GLOBAL PROPERTY VELKORA_FUZZ_OBJECT_OWNER_${flags_key}_${source_name} ${name})
      add_custom_command(
        OUTPUT ${object}
        COMMAND ${VELKORA_CLANGXX} ${flags} -MD -MF ${object}.d -c ${source_path} -o ${object}
        DEPENDS ${source_path}
        DEPFILE ${object}.d
        COMMENT "Building fuzzer object ${source_name}.o"
        VERBATIM)
    endif()
    list(APPEND objects ${object})
  endforeach()

  set(executable ${object_dir}/${name})
  add_custom_command(
    OUTPUT ${executable}
    COMMAND ${VELKORA_CLANGXX} ${flags} ${objects} ${ARG_LINK_OPTIONS} -o ${executable}
    DEPENDS ${objects}
    COMMENT "Linking fuzzer ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${executable})
  if(owners)
    list(REMOVE_DUPLICATES owners)
    add_dependencies(${name} ${owners})
  endif()

  # Without -max_len libFuzzer would not try inputs longer than the longest of the corpus.
  set(run_options -seed=1 -runs=${ARG_RUNS} -max_total_time=${ARG_SECONDS} -max_len=4096 -timeout=10 -rss_limit_mb=2048
                  -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-)
  if(ARG_DICTIONARY)
    get_filename_component(dictionary ${ARG_DICTIONARY} ABSOLUTE)
    list(APPEND run_options -dict=${dictionary})
  endif()
  # libFuzzer adds what it finds to the first folder it is given and only reads the others.
  set(corpora)
  if(ARG_CORPUS)
    set(found ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    file(MAKE_DIRECTORY ${found})
    get_filename_component(seeds ${ARG_CORPUS} ABSOLUTE)
    list(APPEND corpora ${found} ${seeds})
  endif()
  add_test(NAME ${name} COMMAND ${executable} ${run_options} ${corpora})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
