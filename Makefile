# make run:  install what is missing, build the release binary, prove the bundled
#            example with the default strategy.
# make test: the same set-up, then every test on the release build, then the unit
#            tests again on a build with AddressSanitizer and UBSan (in both, each
#            test in a process of its own and each unit binary once whole).
# make fuzz: install clang as well, then build the libFuzzer targets of the input
#            readers in build/fuzz (see scripts/README.md for running them).
JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
FUZZ := build/fuzz
EXAMPLE := examples/PUZ003-1.p
# The configure options of the three builds, literal and on one line each:
# scripts/layer-includes.py configures the same builds for their compile commands.
RELEASE_OPTIONS := -DCMAKE_BUILD_TYPE=Release
SANITIZE_OPTIONS := -DCMAKE_BUILD_TYPE=Debug -DTOLMARA_SANITIZE=ON -DTOLMARA_SYSTEM_ALLOC=ON
FUZZ_OPTIONS := -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DTOLMARA_FUZZ=ON -DTOLMARA_TESTS=OFF -DTOLMARA_SYSTEM_ALLOC=ON

.PHONY: deps build run test test-release test-sanitize fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(RELEASE) -G Ninja $(RELEASE_OPTIONS) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/tolmara $(EXAMPLE)

test: test-release test-sanitize

test-release: build
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)

# Shared terms and symbols live until the process ends by design, so leak reports
# at exit say nothing; every other ASan and UBSan finding fails the run.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-sanitize: deps
	@cmake -S . -B $(SANITIZE) -G Ninja $(SANITIZE_OPTIONS) >/dev/null
	@$(SANITIZER_ENV) cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -L unit

# Everything instrumented for libFuzzer with ASan and UBSan (clang only); the
# release and sanitize builds stay as they are.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja $(FUZZ_OPTIONS) >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets

clean:
	rm -rf build
