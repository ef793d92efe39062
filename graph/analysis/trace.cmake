# graph_trace: the trace of a plot's picture and what the window does with it (the trace's
# place and texts, the gestures' ranges, the search for points of interest in slices, the
# audio trace, the table of values handed on). Included by graph/CMakeLists.txt.
add_library(graph_trace
    ${CMAKE_CURRENT_LIST_DIR}/analysisstandin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tabletools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tracemodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tracereading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tracesound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tracetext.cpp
)
target_include_directories(graph_trace PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(graph_trace PUBLIC graph_plot engine runtime ports)

include(GoogleTest)
add_executable(graph_trace_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/trace_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tracemodel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tracesound_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tabletools_test.cpp
)
target_link_libraries(graph_trace_tests PRIVATE graph_trace testing_support GTest::gtest_main)
gtest_discover_tests(graph_trace_tests)
