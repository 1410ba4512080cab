# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all, and stack clash and control-flow protection where the
# compiler has them), in every build but the sanitizers' and the fuzzers',
# whose instrumentation it would stand in the way of. The Debian package
# takes the same flags from dpkg-buildflags instead (debian/rules).
# QUORBELTA_HARDENED tells whether this build is hardened.
option(QUORBELTA_HARDEN "Build with stack protection, fortified functions, PIE and full RELRO" ON)
set(QUORBELTA_HARDENED OFF)
if(NOT QUORBELTA_HARDEN OR QUORBELTA_SANITIZE OR QUORBELTA_FUZZ)
  return()
endif()
set(QUORBELTA_HARDENED ON)

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "QUORBELTA_CXX_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()
# The fortified functions need the optimiser; a level the compiler may have
# set already gives way to this one.
set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro,-z,now)
# The linker marks a program as built for control-flow protection only when
# every object in it is, and the C library's start-up files of Debian 12
# are not; the program's own code is, so it is marked all the same. The
# loader turns the protection on only where every library loaded is marked
# too.
if(QUORBELTA_CXX_HAS_fcf_protection)
  check_linker_flag(CXX LINKER:-z,ibt,-z,shstk QUORBELTA_LINKER_MARKS_CET)
  if(QUORBELTA_LINKER_MARKS_CET)
    add_link_options(LINKER:-z,ibt,-z,shstk)
  endif()
endif()
