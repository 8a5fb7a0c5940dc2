# Decryption of the character libraries (libsodium) and the program's own
# directory they are found in.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_sources(velmora_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/decryption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_directory.cpp)
target_link_libraries(velmora_platform PRIVATE PkgConfig::SODIUM)
