# The two commands of a fresh machine: `make demo` runs the bundled demo, `make test` builds and
# passes every test. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build test demo test-sanitize fuzz bench soak clean windows test-windows dialogue tidy \
        sdk-check orbiter test-orbiter

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The runs in the real simulator (label `simulator`) need `make orbiter`: `make test-orbiter`.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE simulator

# Clang and its sanitizer runtimes, installed on first use when run as root.
define need_clang
	@{ command -v clang++ && dpkg-query -W -f='$${Status}' libclang-rt-dev | grep -q "ok installed"; } \
	  >/dev/null 2>&1 || [ "$$(id -u)" -ne 0 ] || \
	  { apt-get -o DPkg::Lock::Timeout=900 update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq clang libclang-rt-dev; }
endef

# The whole suite under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, built with
# Clang: its sanitizers are the reference ones, a second compiler's warnings come with them, and it
# builds the instrumented tree in far less time than GCC.
test-sanitize:
	$(need_clang)
	$(MAKE) test BUILD=build-sanitize \
	  CMAKE_FLAGS="-DZENTREL_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"

# Every fuzz target (fuzz/) for FUZZ_SECONDS each, all at once, in a clang build of its own.
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
fuzz: deps
	$(need_clang)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DZENTREL_FUZZ=ON -DZENTREL_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zentrel_fuzz
	fuzz/run.sh $(FUZZ_SECONDS) $(FUZZ_BUILD)

# Benchmarks, not part of `make test` (BENCHMARKS.md): a Release build of its own, then the
# whole system's step over a scale sweep with the floor beside it, the step-time distribution of a
# long run, the micro benchmarks and the demo timed headless, with every target beside its
# figure. About two minutes, the build included. `make soak` is the memory soak (1,000,000
# steps, about three minutes).
BENCH_BUILD ?= build-bench
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DZENTREL_BENCH=ON -DZENTREL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target zentrel_bench zentrel_soak zentrel-sim zentrel_serve_bench
	$(BENCH_BUILD)/bin/zentrel_bench
	$(BENCH_BUILD)/bin/zentrel_serve_bench

soak: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DZENTREL_BENCH=ON -DZENTREL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target zentrel_soak
	$(BENCH_BUILD)/bin/zentrel_soak

# The Windows deliverables, cross-built with MinGW-w64 for 32-bit x86 into $(WIN_BUILD):
# root/Modules/Plugin/Zentrel.dll, root/Modules/Tarnhold.dll, root-single/Modules/Plugin/
# Zentrel.dll, and bin/zentrel-sim.exe with bin/zentrel_host.dll. `make test-windows` runs them in
# Wine (installed on first use, a minute or two) against the Linux build in $(BUILD): the bundled
# scenarios' transcripts must be equal, and the Windows build's test suite must pass. Not part of
# `make test`.
WIN_BUILD ?= build-win
windows:
	bash scripts/windows/build.sh $(WIN_BUILD)

test-windows: deps
	bash scripts/windows/test-stage.sh --win-build $(WIN_BUILD) --linux-build $(BUILD)

# The modules against the simulator's own SDKs (cmake/OrbiterSdk.cmake). `make sdk-check` compiles
# every module source for Windows (MinGW i686) against the official SDK's headers in place of
# host/. `make orbiter` unpacks the simulator's Linux build into $(BUILD)/orbiter/ and builds the
# modules against its SDK, installed where it loads them; `make test-orbiter` runs the load test
# in it (tests/orbiter/load_test.sh: Xvfb, about a minute), then the end-to-end runs in it (the
# ctest label `simulator`, tests/orbiter/simulator_e2e_test.cpp), one at a time. Neither is part
# of `make test`.
sdk-check:
	bash scripts/orbiter/sdk-check.sh build-sdk-check

orbiter: deps
	bash scripts/orbiter/build.sh $(BUILD)

test-orbiter: orbiter build
	bash tests/orbiter/load_test.sh $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j 1 -L simulator

# clang-tidy over the product's own sources with the checks in .clang-tidy (bugs, performance, and a
# note on functions longer than 80 lines); the single-module build's tests and fuzz target beside
# it are not the product. Reports only; not part of `make test`.
tidy: configure
	@command -v run-clang-tidy >/dev/null 2>&1 || [ "$$(id -u)" -ne 0 ] || \
	  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq clang-tidy
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) \
	  '^$(CURDIR)/(?!single_module/(tests|fuzz)/)(host|platform|library|mfd_module|controller_module|single_module|sim)/.*\.cpp$$' \
	  2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' | grep -E 'warning:|error:' | sort -u || true

# The demo's radio goes to $(BUILD)/demo/radio.wav, spoken after the run.
demo: build
	$(BUILD)/bin/zentrel-sim demo --audio

# docs/dialogue.md, the pilot's table of every request in every situation, written by the dialogue
# explorer from the real modules (a test checks that the checked-in page is current).
dialogue: build
	$(BUILD)/bin/zentrel-explorer --out docs/dialogue.md --jobs $(JOBS)

clean:
	rm -rf $(BUILD) build-sanitize $(WIN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) build-sdk-check
