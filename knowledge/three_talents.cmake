# Three-talent luck, generated from the 三才 page's text by tools/sancai.
target_sources(velmora_knowledge PRIVATE ${CMAKE_CURRENT_LIST_DIR}/three_talent_luck.cpp)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/three_talent_luck.txt kThreeTalentLuckText)
