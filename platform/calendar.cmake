# The calendar service and its two generated tables (tools/calendar/), true
# solar time and the birthplace table (tools/places/).
target_sources(velmora_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/calendar.cpp ${CMAKE_CURRENT_LIST_DIR}/calendar_solar.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/calendar_places.cpp)
velmora_embed_gbk(velmora_platform ${CMAKE_CURRENT_LIST_DIR}/data/solar_terms.txt calendar_solar_terms)
velmora_embed_gbk(velmora_platform ${CMAKE_CURRENT_LIST_DIR}/data/lunar_months.txt calendar_lunar_months)
velmora_embed_gbk(velmora_platform ${CMAKE_CURRENT_LIST_DIR}/data/places.txt calendar_places)
velmora_embed_words(velmora_platform ${CMAKE_CURRENT_LIST_DIR}/platform_words.txt platform/platform_words.h)
