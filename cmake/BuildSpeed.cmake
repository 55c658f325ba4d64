# What makes the build cheaper without changing what it builds. Included by the top CMakeLists.txt before
# any target, so every target picks it up.

# ccache, for local builds that compile the same files again and again (CI starts from a clean clone
# with nothing cached, so it gains nothing there and does not need it: .ci/run turns HUNT_CCACHE off).
# A launcher given by the environment or on the command line (CMAKE_CXX_COMPILER_LAUNCHER) wins.
if(HUNT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(HUNT_CCACHE_PROGRAM ccache)
  if(HUNT_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${HUNT_CCACHE_PROGRAM})
  endif()
endif()
# Every file here is compiled with a precompiled header, and ccache refuses to cache those unless it
# may ignore the macros and the time stamps inside the header (its manual, "Precompiled headers"):
# without this ccache compiled everything afresh.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# lld links the big instrumented test program several times faster than the default linker.
if(HUNT_FAST_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld HUNT_HAVE_LLD)
  if(HUNT_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Most of a file's compile time goes into generating the code of the templates it uses (JSON, GoogleTest,
# the standard library), and g++ spends a tenth to a fifth of it collecting its own garbage at the
# default thresholds, tuned for machines with far less memory. Collecting only past 1 GB costs a large
# test file about 130 MB more memory and changes no instruction of the object file.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:--param=ggc-min-expand=400>
  $<$<CXX_COMPILER_ID:GNU>:--param=ggc-min-heapsize=1048576>)

# Unity builds: HUNT_UNITY_BATCH > 0 compiles the test program's sources in batches of that many files,
# one compiler run a batch. A test file's own code is small; most of its compile time goes into the code
# of what every test file instantiates alike (GoogleTest's and gmock's templates, JSON, the engine's
# inline functions) and into the sanitizers' data for each copy, which the linker cannot fold: compiled
# once a batch, the test program builds in well under half the CPU, and is a quarter smaller, which also
# makes each of its starts under CTest cheaper. The game's libraries gain nothing from it (their files
# are mostly their own code; a batch of them compiled slower than its files one by one, and so did the
# fuzz build's readers), so they stay file by file. An edit rebuilds its whole batch: the asan preset,
# which CI builds from nothing, uses it; release and debug, rebuilt edit by edit, leave it off (0).
# Batches of 16 measured best (8 and 32 took more CPU a file). Sources of one batch share one translation
# unit: the helpers of test files, in anonymous namespaces, need names of their own across the tests, and
# a file that must stay alone (a library's implementation macros, a `using` that would reach into the
# next files) has the source property SKIP_UNITY_BUILD_INCLUSION (tests/CMakeLists.txt).
set(HUNT_UNITY_BATCH 0 CACHE STRING "Test sources a unity batch compiles together (0: no unity build)")
function(hunt_unity_build target)
  if(HUNT_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HUNT_UNITY_BATCH})
  endif()
endfunction()
