# velkora_pack_assets(<target> EXPORT_DIR <dir> FUNCTION <qualified name>)
# A static library holding the packed table of <dir>, reached through `const EmbeddedAssetTable& <name>()`.
# The glob is re-checked on every build, so added or removed files re-run CMake and changed files re-run the packer.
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
  add_custom_command(OUTPUT "${prefix}.bin" "${prefix}.S" "${prefix}.cpp"
    COMMAND assetpack --export-dir "${ARG_EXPORT_DIR}" --output "${prefix}" --function "${ARG_FUNCTION}"
                      --quality ${VELKORA_ASSET_BROTLI_QUALITY}
    DEPENDS assetpack ${files}
    COMMENT "Packing the web export ${ARG_EXPORT_DIR}"
    VERBATIM)
  # The C compiler assembles .S files, so the project needs no separate assembler language.
  set_source_files_properties("${prefix}.S" PROPERTIES LANGUAGE C COMPILE_OPTIONS "-xassembler-with-cpp"
                                                       OBJECT_DEPENDS "${prefix}.bin")
  add_library(${target} STATIC "${prefix}.cpp" "${prefix}.S")
  target_link_libraries(${target} PUBLIC velkora_assets)
endfunction()
