# Build options that instrument every target for finding faults at run time.
#
# TALLOW_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer (gcc or
# clang), for running the whole test suite once more in a second build folder
# (scripts/test-sanitized.sh). Undefined behaviour stops the program instead of
# being reported and passed over, so a test that meets it fails; the library's
# container assertions catch out-of-range indexing that stays inside an
# allocation.
#
# TALLOW_FUZZ: the same sanitizers with libFuzzer's coverage (clang only), for
# the targets in tests/fuzz (scripts/fuzz.sh).
option(TALLOW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TALLOW_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(TALLOW_SANITIZE AND TALLOW_FUZZ)
  message(FATAL_ERROR "TALLOW_SANITIZE and TALLOW_FUZZ are separate builds; choose one")
endif()

if(TALLOW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TALLOW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TALLOW_FUZZ needs clang: CC=clang CXX=clang++ cmake ...")
  endif()
  # Every library is instrumented, so the fuzzers are guided through our code.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
