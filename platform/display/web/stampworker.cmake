# The page's worker, its cache named after the version and the files it keeps, so that a new
# build's worker replaces the old cache. cmake -DWORKER=in -DOUT=out -DVERSION=v
# -DFILES="a|b|..." -P stampworker.cmake
string(REPLACE "|" ";" files "${FILES}")
set(all "")
foreach(file IN LISTS files)
  file(MD5 ${file} sum)
  string(APPEND all ${sum})
endforeach()
string(MD5 sum "${all}")
string(SUBSTRING ${sum} 0 12 sum)
file(READ ${WORKER} text)
string(REPLACE "@BUILD@" "${VERSION}-${sum}" text "${text}")
file(WRITE ${OUT} "${text}")
