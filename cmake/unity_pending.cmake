# Sources that cannot join a unity batch yet: each still clashes with another
# source of its target when both are compiled as one (a name defined twice in
# anonymous namespaces, a using-declaration that makes a call ambiguous, or
# `testing::` meaning a test-helper namespace instead of GoogleTest's once a
# helper header is in the batch). They are compiled on their own until the
# clash is gone. Delete this file once none is left (fc_build.cmake includes
# it only when present); scripts/cost then gives the figure of the full
# unity build.
set(FC_UNITY_PENDING
  bench/solver_bench.cpp
  framecalc/analysis/buckling_stability.cpp
  framecalc/analysis/tests/division_forces_test.cpp
  framecalc/analysis/tests/envelopes_test.cpp
  framecalc/analysis/tests/linked_loads_test.cpp
  framecalc/analysis/tests/load_state_solution_test.cpp
  framecalc/analysis/tests/load_vector_test.cpp
  framecalc/analysis/tests/model_block_test.cpp
  framecalc/analysis/tests/model_preparation_test.cpp
  framecalc/analysis/tests/reactions_listing_test.cpp
  framecalc/analysis/tests/static_analysis_test.cpp
  framecalc/kernel/numeric_edit_logic.cpp
  framecalc/kernel/tests/numeric_edit_logic_test.cpp
  framecalc/kernel/ui/symb_label.cpp
  framecalc/kernel/ui/tests/parametry2d_form_test.cpp
  framecalc/model/task_file.cpp
  framecalc/model/tests/model_records_test.cpp
  framecalc/model/tests/model_tables_test.cpp
  framecalc/model/tests/packed_blocks_test.cpp
  framecalc/sections/section.cpp
  framecalc/sections/thin_walled_properties.cpp
  framecalc/sections/tests/profile_catalogue_test.cpp
  framecalc/sections/tests/profile_drawing_test.cpp
  framecalc/sections/tests/profile_outline_test.cpp
  framecalc/sections/tests/profile_properties_test.cpp
  framecalc/sections/tests/profile_records_test.cpp
  framecalc/sections/tests/profile_test.cpp
  framecalc/sections/tests/section_records_test.cpp
  framecalc/sections/tests/thin_walled_test.cpp
)

function(fc_unity_pending target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH rel ${FC_SOURCE_DIR} ${path})
    if(rel IN_LIST FC_UNITY_PENDING)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
