# Character glosses, popularity levels and poetry sources of given names.
target_sources(velmora_knowledge PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/glosses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popularity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/poetry_sources.cpp)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/glosses.txt kGlossesText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/glosses_en.txt kEnglishGlossesText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/popularity.txt kPopularityText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/recent_names.txt kRecentNamesText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/poetry_sources.txt kPoetrySourcesText)
# Radicals of characters, their typed forms and the zodiac sayings about them.
target_sources(velmora_knowledge PRIVATE ${CMAKE_CURRENT_LIST_DIR}/radicals.cpp)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/radicals.txt kRadicalsText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/radical_forms.txt kRadicalFormsText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/zodiac_radicals.txt kZodiacRadicalsText)
