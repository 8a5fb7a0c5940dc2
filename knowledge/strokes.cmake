# Grid stroke table, report stroke lists and general stroke table, pinyin table.
target_sources(velmora_knowledge PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/strokes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_strokes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pinyin.cpp)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/strokes.txt kStrokeTableText)
