# Name readings, sound checks and the homophone list.
target_sources(velmora_knowledge PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/name_readings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_insight_texts.cpp)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/family_readings.txt kFamilyReadingsText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/given_readings.txt kGivenReadingsText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/homophones.txt kHomophonesText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/name_insight_texts.txt kNameInsightTextsText)
