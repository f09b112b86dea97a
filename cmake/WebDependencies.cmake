# The browser build: Emscripten's own libraries fill the platform roles (WebGL 2 for OpenGL ES 3,
# its OpenAL over Web Audio, its HTML5 API for the canvas and input, its fetch API for HTTP).
# Debian's header-only libraries are shared with the desktop build through a folder of links:
# adding all of /usr/include would put the host's C library in front of Emscripten's.

set(GAPDRIVE_TESTS OFF CACHE BOOL "" FORCE)

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "The browser build needs /usr/include/${dir}: run scripts/setup-deps")
  endif()
  file(MAKE_DIRECTORY ${web_headers})
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

add_library(gd_web_headers INTERFACE)
target_include_directories(gd_web_headers SYSTEM INTERFACE ${web_headers} ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)
add_library(glm::glm ALIAS gd_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS gd_web_headers)

# Exceptions are caught in the game (bad tables, bad JSON), so they must unwind here too. The
# tasks' coroutines hand over to each other by tail calls (every current browser has them).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

set(GAPDRIVE_PLATFORM_DIR engine/platform/web)
# libcurl's client gives way to the browser's fetch and the interface list to navigator.onLine;
# the XML reader is not used by the game, and pugixml has no build for the browser.
set(GAPDRIVE_PLATFORM_EXCLUDE engine/platform/HttpClient.cpp engine/platform/Network.cpp)
set(GAPDRIVE_DATA_EXCLUDE data/XmlConversion.cpp)
set(GAPDRIVE_AUDIO_LIBS openal)
set(GAPDRIVE_RUNTIME_RESOURCES /resources)
set(GAPDRIVE_RUNTIME_BUILD_RESOURCES /build-resources)

# Links `target` as the page's script and lays out the page beside it: the game's files packed
# into one data file, the page from web/page.
function(gd_web_executable target)
  set(pre_js ${CMAKE_SOURCE_DIR}/web/pre.js)
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFETCH=1 -lidbfs.js -lopenal
    -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_gapdrive_print_stats,_gapdrive_print_interface
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS,addRunDependency,removeRunDependency
    "SHELL:--pre-js ${pre_js}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${GAPDRIVE_BUILD_RESOURCES}@/build-resources")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre_js})
  # Emscripten's JavaScript optimiser needs Debian's acorn, which a Node.js from outside Debian
  # does not look for.
  set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  # The page is copied on its own, so that editing it needs no relink of the game.
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
  set(page_outputs)
  foreach(file IN LISTS page_files)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_BINARY_DIR}/${name}
      DEPENDS ${file})
    list(APPEND page_outputs ${CMAKE_BINARY_DIR}/${name})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${page_outputs})

  # The home-screen icons, drawn from the game's icon at the sizes installing asks for; the
  # maskable one fills the whole square for launchers that crop it to their own shape.
  find_program(GAPDRIVE_RSVG rsvg-convert REQUIRED)
  set(icons ${CMAKE_SOURCE_DIR}/web/icons)
  set(icon_outputs ${CMAKE_BINARY_DIR}/icons/icon.svg)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icons/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/icon.svg ${CMAKE_BINARY_DIR}/icons/icon.svg
    DEPENDS ${icons}/icon.svg)
  foreach(icon "icon-192:icon:192" "icon-512:icon:512" "icon-maskable-512:icon-maskable:512")
    string(REPLACE ":" ";" parts ${icon})
    list(GET parts 0 name)
    list(GET parts 1 source)
    list(GET parts 2 size)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icons/${name}.png
      COMMAND ${GAPDRIVE_RSVG} -w ${size} -h ${size} -o ${CMAKE_BINARY_DIR}/icons/${name}.png ${icons}/${source}.svg
      DEPENDS ${icons}/${source}.svg)
    list(APPEND icon_outputs ${CMAKE_BINARY_DIR}/icons/${name}.png)
  endforeach()
  add_custom_target(${target}_icons ALL DEPENDS ${icon_outputs})

  # The service worker lists every file with its hash, and the compressed copies follow the
  # files: both are remade after any of them changed (the script skips what is up to date).
  add_custom_target(${target}_offline ALL
    COMMAND ${GAPDRIVE_PYTHON} ${CMAKE_SOURCE_DIR}/web/offline/pack.py ${CMAKE_BINARY_DIR}
    COMMENT "Packing the browser build for installing and offline play")
  add_dependencies(${target}_offline ${target} ${target}_page ${target}_icons)
endfunction()

# Debian's Python, which has fontTools and brotli (a Python from outside Debian has neither).
find_program(GAPDRIVE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The fonts in the page hold only the glyphs the game draws: the full fonts are most of the
# download. The outlines are the fonts' own, so text looks as in the desktop build.
set(GAPDRIVE_FONT_GLYPHS "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC,U+2190-2193,U+2212")
function(gd_web_font source target)
  if(EXISTS ${target} AND NOT ${source} IS_NEWER_THAN ${target})
    return()
  endif()
  get_filename_component(folder ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${GAPDRIVE_PYTHON} -m fontTools.subset ${source} --unicodes=${GAPDRIVE_FONT_GLYPHS}
                    --layout-features=* --notdef-outline --output-file=${target}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Subsetting ${source} failed: run scripts/setup-deps (python3-fonttools)")
  endif()
endfunction()
