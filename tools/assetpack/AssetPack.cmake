# velkora_pack_assets(<target> EXPORT_DIR <dir> FUNCTION <qualified name>)
# A static library holding the packed table of <dir>, reached through `const EmbeddedAssetTable& <name>()`.
# The glob is re-checked on every build: added or removed files re-run CMake, and any change re-runs the packer.
function(velkora_pack_assets target)
  cmake_parse_arguments(ARG "" "EXPORT_DIR;FUNCTION" "" ${ARGN})
  set(prefix "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${ARG_EXPORT_DIR}/*")
  if(NOT files)
    # Configuring still succeeds, so targets that do not embed the web application build without it.
    message(WARNING "The web export ${ARG_EXPORT_DIR} is missing; run ./dev build (it builds web/ first).")
    add_custom_command(OUTPUT "${prefix}.cpp"
      COMMAND ${CMAKE_COMMAND} -E echo "The web export ${ARG_EXPORT_DIR} is missing; run ./dev build (it builds web/ first)."
      COMMAND ${CMAKE_COMMAND} -E false
      VERBATIM)
    add_library(${target} STATIC "${prefix}.cpp")
    return()
  endif()
  # The file list, rewritten only when it changes: a removed file re-runs the packer too.
  string(REPLACE ";" "\n" listing "${files}")
  set(old_listing "")
  if(EXISTS "${prefix}.files")
    file(READ "${prefix}.files" old_listing)
  endif()
  if(NOT old_listing STREQUAL listing)
    file(WRITE "${prefix}.files" "${listing}")
  endif()
  add_custom_command(OUTPUT "${prefix}.bin" "${prefix}.S" "${prefix}.cpp"
    COMMAND assetpack --export-dir "${ARG_EXPORT_DIR}" --output "${prefix}" --function "${ARG_FUNCTION}"
                      --quality ${VELKORA_ASSET_BROTLI_QUALITY}
    DEPENDS assetpack "${prefix}.files" ${files}
    COMMENT "Packing the web export ${ARG_EXPORT_DIR}"
    VERBATIM)
  # The C compiler assembles .S files, so the project needs no separate assembler language.
  set_source_files_properties("${prefix}.S" PROPERTIES LANGUAGE C COMPILE_OPTIONS "-xassembler-with-cpp"
                                                       OBJECT_DEPENDS "${prefix}.bin")
  add_library(${target} STATIC "${prefix}.cpp" "${prefix}.S")
  target_link_libraries(${target} PUBLIC velkora_assets)
endfunction()
