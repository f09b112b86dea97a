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
    -sEXPORTED_FUNCTIONS=_main,_gapdrive_print_stats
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
endfunction()
