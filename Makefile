# Thin wrapper over CMake: `make`, `make check`, `make demo`, `make bench`, `make terminals`.
BUILD   ?= build
ASAN    ?= build-asan
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings stop the build only where asked: make check (and CI through it) sets WERROR=ON. A
# build tree keeps the choice it was last given, so going from make check to make demo does not
# compile everything again; a fresh tree starts with warnings not fatal.
WERROR  ?=
werror   = $(if $(WERROR),-DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR))
FUZZTIME ?= 180
PREFIX  ?= /usr/local

.PHONY: all build asan deps check test test-asan demo bench fuzz install package web terminals clean

all: build

deps:
	@bash tools/deps.sh

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(werror) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

asan:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DWORDSHOW_SANITIZE=ON $(werror) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

check: deps
	$(MAKE) test WERROR=ON
	$(MAKE) test-asan WERROR=ON

demo: deps build
	@bash tools/demo.sh $(BUILD)

bench: deps
	$(MAKE) build CMAKE_FLAGS="$(CMAKE_FLAGS) -DWORDSHOW_BENCH=ON"
	@bash bench/run.sh $(BUILD)

# Each fuzz target for FUZZTIME seconds, built with clang in build-fuzz.
fuzz: deps
	@FUZZTIME=$(FUZZTIME) bash fuzz/run.sh --build build-fuzz

# The programs, manual pages, demo word list and documents under PREFIX (DESTDIR honoured).
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# The show as a web page in build-web/: static files any web server can serve. emscripten
# compiles the same targets in build-web.obj; the native build's tools make the font, drivers
# and demo list it takes in.
web: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(werror) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target psf2cpp makeimage makewordfile wordshowicon
	JOBS=$(JOBS) bash tools/webpage.sh $(BUILD) build-web $(werror)

# The show in each terminal people use that installs here (tools/terminals-packages.txt, on
# top of the check's own), photographed and read by tesseract: a table of what each gets.
# Not part of make check.
terminals: deps
	@bash tools/deps.sh terminals-packages.txt
	$(MAKE) build
	mkdir -p $(BUILD)/xtermjs && cp tests/terminals/xtermjs/package.json $(BUILD)/xtermjs/
	-cd $(BUILD)/xtermjs && npm install --no-audit --no-fund --loglevel=error
	@bash tests/terminals/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN) build-web build-web.obj
