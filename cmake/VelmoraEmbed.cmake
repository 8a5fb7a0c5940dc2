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

# velmora_embed_words(<target> <words.txt> <header>)
#
# Turns a UTF-8 word file (one `kName "text"` a line) into the generated
# header <header>, say "evaluation/evaluation_words.h", of named GBK constants
#   namespace velmora::words { inline constexpr std::string_view kName{...}; }
# The header lands under build/generated, which <target> puts on the include
# path of its own sources and of everything that links it. A bad line, a name
# given twice or a text without GBK form stops the build.
function(velmora_embed_words target input header)
  get_filename_component(abs_input "${input}" ABSOLUTE)
  set(root "${CMAKE_BINARY_DIR}/generated")
  set(out "${root}/${header}")
  get_filename_component(out_dir "${out}" DIRECTORY)
  file(MAKE_DIRECTORY "${out_dir}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND velmora_embed_gbk --words "${abs_input}" "${out}"
    DEPENDS velmora_embed_gbk "${abs_input}"
    COMMENT "Embedding the words of ${input} as GBK"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# velmora_embed_first_readings(<target> <readings.txt> <symbol>)
#
# Compiles the first reading of every key of a reading file into <target> as
#   namespace velmora::embedded {
#     extern const std::string_view <symbol>Text;    // the readings, GBK
#     extern const uint32_t <symbol>[126 * 191];     // by GbkCodeIndex: offset << 8 | length
#   }
# so that the lookup costs nothing at start-up.
function(velmora_embed_first_readings target input symbol)
  get_filename_component(abs_input "${input}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND velmora_embed_gbk --first-readings "${abs_input}" "${out}" "${symbol}"
    DEPENDS velmora_embed_gbk "${abs_input}"
    COMMENT "Embedding the first readings of ${input}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
