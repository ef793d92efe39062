# graph_sound: the audio trace of a drawing (the curve sampled, its sound rendered, a WAV file of
# it), beside the search of graph_analysis in this folder. Included from graph/CMakeLists.txt.
add_library(graph_sound
    ${CMAKE_CURRENT_LIST_DIR}/audiotrace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audiorender.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audiowav.cpp
)
target_include_directories(graph_sound PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(graph_sound PUBLIC graph_analysis graph_plot engine runtime)

include(GoogleTest)
add_executable(graph_sound_tests ${CMAKE_CURRENT_LIST_DIR}/tests/audiotrace_test.cpp)
target_link_libraries(graph_sound_tests PRIVATE graph_sound testing_support GTest::gtest_main)
gtest_discover_tests(graph_sound_tests)
