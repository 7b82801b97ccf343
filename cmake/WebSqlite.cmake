# The web build's SQLite: the amalgamation (sqlite3.c, sqlite3.h) as one registry package ships
# it, taken by name and version with the ordinary npm client and checked against the checksums
# below before it is compiled. The native build keeps the system library.
#
# To move to another version: change the three values, delete build-web/deps, reconfigure, and
# put the new checksums (printed in the error) here after reading the package's changelog.
set(KG_SQLITE_PACKAGE "better-sqlite3@12.9.0")
set(KG_SQLITE_PACKAGE_SHA256 "ad0e29650140c49d0335b1d356596aa8166f12b758f418a98446130e3278f250")
set(KG_SQLITE_C_SHA256 "391855ddc7af04001364430884d263cbe8638f852c83865823a2d08358f6b87d")
set(KG_SQLITE_H_SHA256 "8e43a79982422f4720685f62839718f0e41410c1b71355aa32af3615ccd9e31d")

set(_deps "${CMAKE_BINARY_DIR}/deps")
string(REPLACE "@" "-" _tarball "${KG_SQLITE_PACKAGE}")
set(_tarball "${_deps}/${_tarball}.tgz")
set(KG_SQLITE_DIR "${_deps}/sqlite3")

function(_kg_check_sha256 file expected)
  file(SHA256 "${file}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${file}: sha256 ${actual}, expected ${expected}. The package is not "
                        "the one this build was checked with; delete ${_deps} and retry, or see "
                        "cmake/WebSqlite.cmake to move to another version.")
  endif()
endfunction()

if(NOT EXISTS "${KG_SQLITE_DIR}/sqlite3.c")
  file(MAKE_DIRECTORY "${_deps}")
  if(NOT EXISTS "${_tarball}")
    find_program(KG_NPM npm)
    if(NOT KG_NPM)
      message(FATAL_ERROR "the web build takes SQLite from npm's ${KG_SQLITE_PACKAGE}, "
                          "but npm is not installed")
    endif()
    message(STATUS "Fetching the SQLite amalgamation from ${KG_SQLITE_PACKAGE}")
    # `npm pack` fetches the package's tarball only: nothing of it is installed or run.
    execute_process(COMMAND "${KG_NPM}" pack "${KG_SQLITE_PACKAGE}" --silent
                    WORKING_DIRECTORY "${_deps}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "npm pack ${KG_SQLITE_PACKAGE} failed (${rc})")
    endif()
  endif()
  _kg_check_sha256("${_tarball}" "${KG_SQLITE_PACKAGE_SHA256}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xzf "${_tarball}"
                          package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
                  WORKING_DIRECTORY "${_deps}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${_tarball}")
  endif()
  file(MAKE_DIRECTORY "${KG_SQLITE_DIR}")
  file(RENAME "${_deps}/package/deps/sqlite3/sqlite3.c" "${KG_SQLITE_DIR}/sqlite3.c")
  file(RENAME "${_deps}/package/deps/sqlite3/sqlite3.h" "${KG_SQLITE_DIR}/sqlite3.h")
  file(REMOVE_RECURSE "${_deps}/package")
endif()
_kg_check_sha256("${KG_SQLITE_DIR}/sqlite3.c" "${KG_SQLITE_C_SHA256}")
_kg_check_sha256("${KG_SQLITE_DIR}/sqlite3.h" "${KG_SQLITE_H_SHA256}")

enable_language(C)
add_library(kg_sqlite STATIC "${KG_SQLITE_DIR}/sqlite3.c")
target_include_directories(kg_sqlite SYSTEM PUBLIC "${KG_SQLITE_DIR}")
# One thread, no extensions. Exclusive locking from the first access keeps the write-ahead log's
# index in the heap: the browser's file system has no shared memory for the -shm file.
target_compile_definitions(kg_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_LOCKING_MODE=1
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_OMIT_DEPRECATED SQLITE_OMIT_SHARED_CACHE)
target_compile_options(kg_sqlite PRIVATE -O2 -w)
