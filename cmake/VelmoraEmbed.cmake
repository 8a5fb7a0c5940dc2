# velmora_embed_gbk(<target> <input.txt> <symbol>)
#
# Converts a committed UTF-8 data file to GBK at build time and compiles it
# into <target> as
#   namespace velmora::embedded { extern const std::string_view <symbol>; }
# Header lines starting with '#' at the top of the file are dropped, and the
# build fails when any character of the data has no GBK encoding, so a table
# can never silently carry a key the program could not match.
function(velmora_embed_gbk target input symbol)
  get_filename_component(abs_input "${input}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND velmora_embed_gbk "${abs_input}" "${out}" "${symbol}"
    DEPENDS velmora_embed_gbk "${abs_input}"
    COMMENT "Embedding ${input} as GBK"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
