# The two sanitizer builds, sourced by test.sh and fuzz.sh: g++ in Debug
# (build/sanitize) and clang with the fuzz targets (build/clang); ARGS go to
# cmake --build. Both use at most 8 jobs, or JOBS when set: the machine is shared.
if [ -z "${JOBS:-}" ]; then
  JOBS=$(nproc)
  [ "$JOBS" -gt 8 ] && JOBS=8
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The g++ build also compiles the benchmarks (they run only from bench.sh), so
# none of them falls behind the code it measures.
build_gcc() {
  cmake -S . -B build/sanitize -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON \
    -DZV_BUILD_TESTS=ON -DZV_BUILD_BENCH=ON >/dev/null
  cmake --build build/sanitize -j "$JOBS" "$@"
}

build_clang() {
  cmake -S . -B build/clang -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=ON \
    -DZV_FUZZ=ON -DZV_BUILD_TESTS=ON >/dev/null
  cmake --build build/clang -j "$JOBS" "$@"
}
