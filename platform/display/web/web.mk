# The show as a web page: wordshow and oddword compiled to WebAssembly with emscripten, beside
# the page's own HTML and script, in OUT. The generated sources (the PC font, the drivers and
# stroked fonts) and the demo word list come from the native build in NATIVE, whose tools make
# them. Run from the top of the tree: make -f platform/display/web/web.mk
OUT    ?= build-web
NATIVE ?= build
EMXX   ?= em++
# Debian's emscripten finds its node modules here, and needs nothing from the network.
export NODE_PATH ?= /usr/share/nodejs

web     := platform/display/web
# Objects beside the page, not in it: the folder served holds the page alone.
objects := $(OUT).obj

# The programs' own code, unchanged, and the platform beneath them; the window's text drawing
# and palette are shared, free of SDL.
showsources := \
  wordshow/main.cpp wordshow/showwords.cpp wordshow/startgraphics.cpp wordshow/commandkeys.cpp \
  $(wildcard wordedit/*.cpp) $(wildcard textscreen/*.cpp) wordfile/wordfile.cpp \
  $(wildcard platform/machine/*.cpp) \
  platform/dos/dosfile.cpp platform/dos/linkpath.cpp platform/dos/journal.cpp \
  platform/dos/replacefile.cpp platform/dos/tempfiles.cpp platform/dos/programend.cpp \
  platform/dos/programmodule.cpp \
  $(wildcard platform/graphics/*.cpp) platform/charset/cp437.cpp \
  platform/display/window/text.cpp platform/display/window/palette.cpp platform/display/window/place.cpp \
  $(web)/web.cpp $(web)/pagekeys.cpp $(web)/webpower.cpp $(web)/webfileextras.cpp $(web)/webrandom.cpp
generated := $(NATIVE)/generated/pcfont.cpp \
  $(addprefix $(NATIVE)/platform/graphics/images/,triplexfont.cpp sansseriffont.cpp cgadriver.cpp egavgadriver.cpp)
oddsources := $(filter-out %_test.cpp,$(wildcard oddword/*.cpp)) platform/clock/clock.cpp platform/options/options.cpp \
  $(web)/websleep.cpp

# The bench's shown page (bench/webpage_probe.cpp), run under node beside its native build.
probesources := bench/webpage_probe.cpp $(wildcard platform/machine/*.cpp) $(wildcard platform/graphics/*.cpp) \
  platform/dos/dosfile.cpp platform/dos/linkpath.cpp platform/dos/journal.cpp \
  platform/dos/replacefile.cpp platform/dos/tempfiles.cpp platform/dos/programend.cpp \
  platform/dos/programmodule.cpp \
  $(web)/webfileextras.cpp $(web)/webrandom.cpp

showobjects := $(addprefix $(objects)/,$(showsources:.cpp=.o)) \
  $(addprefix $(objects)/generated/,$(notdir $(generated:.cpp=.o)))
oddobjects := $(addprefix $(objects)/,$(oddsources:.cpp=.o))
probeobjects := $(addprefix $(objects)/,$(probesources:.cpp=.o)) \
  $(addprefix $(objects)/generated/,triplexfont.o sansseriffont.o cgadriver.o egavgadriver.o)

# The version --help and --version tell, as the native build has it.
version := $(shell awk '/^project.wordshow VERSION/ { print $$3 }' CMakeLists.txt)
CXXFLAGS := -std=c++20 -O2 -Wall -Wextra -I. -DWORDSHOW_PCFONT=1 -DWORDSHOW_VERSION='"$(version)"' -MMD -MP
# The programs' loops block as on the PC; ASYNCIFY lets each wait hand the browser its thread.
LINKFLAGS := -O2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 \
  -sENVIRONMENT=web -sINCOMING_MODULE_JS_API=print,printErr,preRun,onAbort,noInitialRun,locateFile

.PHONY: all
all: $(OUT)/index.html $(OUT)/page.js $(OUT)/page.css $(OUT)/wordshow.js $(OUT)/oddword.js $(OUT)/WORD.DAT

$(OUT)/wordshow.js: $(showobjects) $(web)/storage.js
	$(EMXX) $(LINKFLAGS) -lidbfs.js -sFORCE_FILESYSTEM=1 --pre-js $(web)/storage.js $(showobjects) -o $@

# oddword prints one entry and ends: a module of its own, started by the page.
$(OUT)/oddword.js: $(oddobjects)
	$(EMXX) $(LINKFLAGS) -sMODULARIZE=1 -sEXPORT_NAME=oddwordmodule $(oddobjects) -o $@

$(objects)/webpage_probe.js: $(probeobjects)
	@mkdir -p $(dir $@)
	$(EMXX) -O2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sSINGLE_FILE=1 $(probeobjects) -o $@

$(objects)/%.o: %.cpp
	@mkdir -p $(dir $@)
	$(EMXX) $(CXXFLAGS) -c $< -o $@

$(objects)/generated/%.o: $(NATIVE)/generated/%.cpp
	@mkdir -p $(dir $@)
	$(EMXX) $(CXXFLAGS) -c $< -o $@
$(objects)/generated/%.o: $(NATIVE)/platform/graphics/images/%.cpp
	@mkdir -p $(dir $@)
	$(EMXX) $(CXXFLAGS) -Iplatform/graphics -c $< -o $@

$(OUT)/%: $(web)/%
	@mkdir -p $(OUT)
	cp $< $@
$(OUT)/WORD.DAT: $(NATIVE)/share/WORD.DAT
	@mkdir -p $(OUT)
	cp $< $@

-include $(showobjects:.o=.d) $(oddobjects:.o=.d) $(probeobjects:.o=.d)
