target_sources(velmora_knowledge PRIVATE ${CMAKE_CURRENT_LIST_DIR}/strokes_stub.cpp)
