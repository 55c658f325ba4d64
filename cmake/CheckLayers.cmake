# Checks which headers each layer includes, and fails with one line per fault (file:line: what).
#
#   cmake -DROOT=<folder that holds src/> -DGAME=<folders under src/, comma-separated>
#         [-DCORE=ON] -P CheckLayers.cmake
#
# Rules:
#  - game code (the GAME folders) includes no Bullet, Recast/Detour, SQLite, curl, FFmpeg, stb, simdjson or
#    CLI11 header, neither itself nor through an engine-layer header it includes: those libraries stay in
#    src/platform's .cpp files and private headers;
#  - the engine layer (src/platform) includes no game code;
#  - with CORE=ON, src/platform/core includes no other platform folder.
# The build runs it before it compiles any layer (CMakeLists.txt); tests/layers holds its fixture trees.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}/src")
  message(FATAL_ERROR "CheckLayers: ROOT must name a folder that holds src/ (got '${ROOT}')")
endif()
set(SRC "${ROOT}/src")
string(REPLACE "," ";" GAME "${GAME}")

# Headers of the libraries that only the engine layer may include.
set(THIRD_PARTY "^(bt[A-Z][A-Za-z0-9_]*\\.h|(Bullet[A-Za-z]*|LinearMath|bullet)/.+|(Recast|Detour)[A-Za-z0-9_]*\\.h|recastnavigation/.+|sqlite3(ext)?\\.h|curl/.+|lib(avformat|avcodec|avutil|avdevice|avfilter|swscale|swresample|postproc)/.+|stb(_[a-z_]+)?\\.h|stb/.+|simdjson\\.h|CLI/.+|CLI11\\.hpp)$")
# An include line: 1 the header as written (<x.h> or "x.h"), 3 its path.
set(INCLUDE_LINE "^[ \t]*#[ \t]*include[ \t]*(([<\"])([^>\"]+)[>\"])")

set(faults "")

function(relative file out)
  file(RELATIVE_PATH r "${ROOT}" "${file}")
  set(${out} "${r}" PARENT_SCOPE)
endfunction()

# The includes of `file`: one "<line text>" item each (the text as written, to find its line later).
function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# `file`:<line of `text`>, the place of a fault (`text` is a whole line of the file).
function(place file text out)
  file(READ "${file}" content)
  string(FIND "\n${content}\n" "\n${text}\n" at)
  string(SUBSTRING "\n${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks n)
  math(EXPR n "${n} + 1")
  relative("${file}" r)
  set(${out} "${r}:${n}" PARENT_SCOPE)
endfunction()

# The project file that include `path` names from `file` (its own folder first, then src/), or "".
function(resolve file path out)
  get_filename_component(dir "${file}" DIRECTORY)
  set(found "")
  foreach(base "${dir}" "${SRC}")
    if(NOT found AND EXISTS "${base}/${path}" AND NOT IS_DIRECTORY "${base}/${path}")
      get_filename_component(found "${base}/${path}" ABSOLUTE)
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# What include line `text` of `file` brings in that game code may not have. Sets `written_out` to the
# include as written (<x.h> or "x.h") when it names a third-party header, or a project header that
# reaches one, and `further_out` to the rest of that chain (see reach); both "" when it brings in
# nothing of the kind. Project files listed in `skip` are not followed.
function(pulls_in file text skip written_out further_out)
  set(written "")
  set(further "")
  if(text MATCHES "${INCLUDE_LINE}")
    set(as_written "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_3}")
    resolve("${file}" "${path}" own)
    if(own)
      if(NOT own IN_LIST skip)
        reach("${own}" further)
        if(further)
          set(written "${as_written}")
        endif()
      endif()
    elseif(path MATCHES "${THIRD_PARTY}")
      set(written "${as_written}")
    endif()
  endif()
  set(${written_out} "${written}" PARENT_SCOPE)
  set(${further_out} "${further}" PARENT_SCOPE)
endfunction()

# How project file `file` reaches a third-party header through its includes: sets `out` to the chain
# ("<x.h> (file:line)", or "\"a.h\" (file:line), which includes ...") or to "" when it does not.
function(reach file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY layers_reach_${key} SET)
  if(known)
    get_property(chain GLOBAL PROPERTY layers_reach_${key})
    set(${out} "${chain}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY layers_reach_${key} "")  # while it is read: an include cycle adds nothing
  set(chain "")
  includes_of("${file}" incs)
  foreach(text IN LISTS incs)
    pulls_in("${file}" "${text}" "" written further)
    if(written)
      place("${file}" "${text}" at)
      set(chain "${written} (${at})")
      if(further)
        string(APPEND chain ", which includes ${further}")
      endif()
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY layers_reach_${key} "${chain}")
  set(${out} "${chain}" PARENT_SCOPE)
endfunction()

function(sources_under dir out)
  file(GLOB_RECURSE files "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.hpp" "${SRC}/${dir}/*.cpp" "${SRC}/${dir}/*.cc")
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# ---- Game code reaches third-party libraries only through the engine layer ----

set(game_files "")
foreach(dir IN LISTS GAME)
  sources_under("${dir}" files)
  list(APPEND game_files ${files})
endforeach()

foreach(file IN LISTS game_files)
  includes_of("${file}" incs)
  foreach(text IN LISTS incs)
    # Game headers are checked on their own: follow only what the engine layer's headers pull in.
    pulls_in("${file}" "${text}" "${game_files}" written further)
    if(written)
      place("${file}" "${text}" at)
      if(further)
        string(APPEND written ", which includes ${further}")
      endif()
      list(APPEND faults "${at}: error: game code includes a third-party header: ${written}")
    endif()
  endforeach()
endforeach()

# ---- The engine layer includes no game code; its core includes no other platform folder ----

sources_under(platform platform_files)
foreach(file IN LISTS platform_files)
  relative("${file}" rel)
  set(in_core OFF)
  if(CORE AND rel MATCHES "^src/platform/core/")
    set(in_core ON)
  endif()
  includes_of("${file}" incs)
  foreach(text IN LISTS incs)
    if(NOT text MATCHES "${INCLUDE_LINE}")
      continue()
    endif()
    set(path "${CMAKE_MATCH_3}")
    resolve("${file}" "${path}" own)
    if(NOT own)
      continue()
    endif()
    relative("${own}" target)
    if(NOT target MATCHES "^src/platform/")
      place("${file}" "${text}" at)
      list(APPEND faults "${at}: error: the engine layer includes game code: \"${path}\"")
    elseif(in_core AND NOT target MATCHES "^src/platform/core/")
      place("${file}" "${text}" at)
      list(APPEND faults "${at}: error: platform/core includes another platform folder: \"${path}\"")
    endif()
  endforeach()
endforeach()

if(faults)
  # One line per fault, as a compiler writes its errors; then the rule, once.
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults n)
  message(FATAL_ERROR "${n} include(s) cross a layer. Game code reaches Bullet, Recast/Detour, SQLite, "
    "curl, FFmpeg, stb, simdjson and CLI11 only through the engine layer's own headers, which keep those libraries in their .cpp "
    "files and private headers; the engine layer never includes game code, and platform/core includes "
    "only platform/core.")
endif()
