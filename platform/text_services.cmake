# Simplified-to-traditional conversion (OpenCC, s2t.json) and the fallback
# pinyin reading (ICU's Han-Latin transliterator).
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET opencc)
target_sources(velmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/text_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pinyin_service.cpp)
target_link_libraries(velmora_platform PRIVATE ICU::i18n PkgConfig::OPENCC)
