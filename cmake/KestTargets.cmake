# An area is one static library made of the .cpp files directly in its folders.
# Sources are globbed so that adding a class is adding a file pair; tests of a
# folder live in its tests/ subfolder and become one test program per folder.
#
# A library links only the libraries beneath it (docs/design.md, Layers); cycles
# stay inside one library.

set(KEST_ALL_AREAS "" CACHE INTERNAL "")

function(kest_area name)
    cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
    set(sources "")
    foreach(dir ${A_DIRS})
        file(GLOB found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
        list(FILTER found EXCLUDE REGEX "/Main\\.cpp$")
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES KEST_AREA_LIBS "${A_LIBS}")
    set(KEST_ALL_AREAS ${KEST_ALL_AREAS} ${name} CACHE INTERNAL "")
    foreach(dir ${A_DIRS})
        kest_tests(${name} ${dir} LIBS ${name})
    endforeach()
endfunction()

# Links each area to the areas and libraries it named, once all areas are known:
# a named area that has no code yet is left out instead of failing the link.
function(kest_link_areas)
    foreach(area ${KEST_ALL_AREAS})
        get_target_property(libs ${area} KEST_AREA_LIBS)
        foreach(lib ${libs})
            if(TARGET ${lib} OR NOT lib MATCHES "^Kest")
                target_link_libraries(${area} PUBLIC ${lib})
            endif()
        endforeach()
    endforeach()
endfunction()

# One GoogleTest program for the tests/ folder of a source folder.
function(kest_tests area dir)
    cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
    if(NOT KEST_TESTS)
        return()
    endif()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/tests/*.cpp)
    if(NOT tests)
        return()
    endif()
    string(REPLACE "/" "_" suffix ${dir})
    set(exe tests_${suffix})
    add_executable(${exe} ${tests})
    # Test support that sits on a higher layer joins only the programs of the
    # areas that may see it (testsupport/game).
    set_property(TARGET ${exe} PROPERTY KEST_TESTED_AREA ${area})
    set_property(GLOBAL APPEND PROPERTY KEST_TEST_PROGRAMS ${exe})
    target_link_libraries(${exe} PRIVATE ${A_LIBS} KestTestSupportAll GTest::gtest GTest::gmock GTest::gtest_main)
    # Tests find checked-in fixtures in their folder's tests/data (Kest::Testing::TestDataDir)
    # and write only below temporary folders.
    target_compile_definitions(${exe} PRIVATE
        KEST_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/${dir}/tests/data"
        KEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60)
endfunction()
