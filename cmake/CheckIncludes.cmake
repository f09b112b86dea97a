# Fails when a source file reaches another folder by a relative or absolute quoted include.
# Each library sees only its own folders and those below it through its include folder; a
# path like "../ui/UI.h" would walk round that and let a lower layer depend on a higher one
# without the build noticing.
#   cmake -DROOT=<source dir> -P CheckIncludes.cmake
set(folders app content data engine game interpreter model services tools ui utils)
set(offenders)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(\\.|/)")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel ${ROOT} ${file})
      list(APPEND offenders "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Include through the folder's root (\"ui/...\"), not by a path from the file:\n  ${text}")
endif()
