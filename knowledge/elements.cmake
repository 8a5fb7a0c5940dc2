# Element sets, numerology, sixty-term cycle elements and constellations.
target_sources(velmora_knowledge PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/elements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numerology.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cycle_elements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/constellation.cpp)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/element_sets.txt kElementSetsText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/numerology.txt kNumerologyText)
velmora_embed_gbk(velmora_knowledge ${CMAKE_CURRENT_LIST_DIR}/data/cycle_elements.txt kCycleElementsText)
