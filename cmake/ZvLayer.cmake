# One static library per layer, made of every source under its folder.
# A layer without sources yet is an interface placeholder with the same links,
# so upper layers can already name it.
function(zv_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One GoogleTest binary per layer, labelled with the layer's name; further
# arguments are test properties (ENVIRONMENT ...).
function(zv_layer_tests layer)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(zv_${layer}_tests ${sources})
  target_link_libraries(zv_${layer}_tests PRIVATE zv_${layer} zv_test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(zv_${layer}_tests
    PROPERTIES LABELS ${layer} ${ARGN}
    DISCOVERY_TIMEOUT 60)
endfunction()
