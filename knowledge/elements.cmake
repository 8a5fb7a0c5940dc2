target_sources(velmora_knowledge PRIVATE ${CMAKE_CURRENT_LIST_DIR}/elements_stub.cpp)
