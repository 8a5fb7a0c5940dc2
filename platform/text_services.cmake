# Simplified-to-traditional conversion (OpenCC, s2t.json) and the fallback
# pinyin reading (ICU's Han-Latin transliterator).
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET opencc)
target_sources(velmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/text_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pinyin_service.cpp)
target_link_libraries(velmora_platform PRIVATE ICU::i18n PkgConfig::OPENCC)
# The characters that make OpenCC's phrase dictionary worth loading
# (tools/traditional/generate.py).
velmora_embed_gbk(velmora_platform ${CMAKE_CURRENT_LIST_DIR}/data/phrase_characters.txt kPhraseCharactersText)
