# Grid stroke table, report stroke lists and general stroke table, pinyin table.
target_sources(velmora_knowledge PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/strokes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_strokes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pinyin.cpp)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/strokes.txt kStrokeTableText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/report_stroke_lists.txt
                  kReportStrokeListsText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/general_strokes.txt
                  kGeneralStrokesText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/pinyin.txt kPinyinText)
velmora_embed_first_readings(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/pinyin.txt kPinyinFirstReadings)
