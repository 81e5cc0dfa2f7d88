# The permission manifests and the capability table resolved against them.
add_library(quilvane_capabilities STATIC
  ${CMAKE_CURRENT_LIST_DIR}/permission_sets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capability_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capability_resolver.cpp
)
target_include_directories(quilvane_capabilities PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quilvane_capabilities PUBLIC shell_core)

quilvane_test(quilvane_capabilities_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/capability_table_test.cpp ${CMAKE_CURRENT_LIST_DIR}/permission_sets_test.cpp
  LIBS quilvane_capabilities)
