# Everyday entry points. Each target installs what is missing first, so a fresh
# clone needs nothing but `make run` or `make test`.
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CW_WERROR),$(CW_WERROR),OFF)
CONFIGURE = cmake --preset $(1) -DCW_WERROR=$(WERROR) >/dev/null

.PHONY: deps build run test asan-test bench fuzz sim install package clean

deps:
	@scripts/setup-deps

build: deps
	@$(call CONFIGURE,release)
	cmake --build --preset release -j $(JOBS)

# Only the game itself: the tests and benchmarks wait for `make test`. Without
# a display the game says so in one line and what to use instead; that is an
# answer, not a failed build, so make does not add an error of its own.
run: deps
	@$(call CONFIGURE,release)
	cmake --build --preset release -j $(JOBS) --target cubeworks
	@status=0; ./build/release/app/cubeworks/cubeworks $(ARGS) || status=$$?; \
	  if [ $$status -ne 0 ] && [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ]; then exit 0; fi; exit $$status

sim: build
	./build/release/app/sim/cubeworks-sim $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

asan-test: deps
	@$(call CONFIGURE,asan)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz: deps
	@scripts/run-fuzz

# The programs in $(PREFIX)/bin, the game data in $(PREFIX)/share/cubeworks.
PREFIX ?= /usr/local
install: build
	cmake --install build/release --prefix $(PREFIX)

# build/release/cubeworks_<version>_<arch>.deb
package: build
	cmake --build --preset release --target package

clean:
	rm -rf build
