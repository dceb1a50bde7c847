# The host build (the native client that the Debian package ships, its cores,
# the tools and tests) is compiled with Debian's hardening flags, as
# dpkg-buildflags gives them with every hardening feature on: stack
# protector, fortified libc calls, format checks, full RELRO with immediate
# binding. Only those are taken: optimisation and debug information stay the
# build type's. Control-flow and stack-clash protection are added where the
# compiler has them and dpkg does not give them yet. Without dpkg-buildflags
# (not Debian) the same flags are used as written here. Host-only builds, the
# sanitizer and fuzzing ones, keep their own flags.
if(CMAKE_CROSSCOMPILING OR PINEFORT_HOST_ONLY)
  return()
endif()
include(CheckCXXCompilerFlag)

set(hardening_compile -fstack-protector-strong -Wformat -Werror=format-security -D_FORTIFY_SOURCE=2)
set(hardening_link -Wl,-z,relro -Wl,-z,now)
find_program(PINEFORT_DPKG_BUILDFLAGS dpkg-buildflags)
if(PINEFORT_DPKG_BUILDFLAGS)
  set(hardening_compile "")
  set(hardening_link "")
  foreach(area CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${PINEFORT_DPKG_BUILDFLAGS} --get ${area}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags INCLUDE REGEX
         "^(-fstack-protector.*|-fstack-clash-protection|-fcf-protection.*|-mbranch-protection=.*|-D_FORTIFY_SOURCE=.*|-Wformat.*|-Werror=format-security|-fPIE|-pie|-Wl,-z,.*)$")
    if(area STREQUAL "LDFLAGS")
      list(APPEND hardening_link ${flags})
    else()
      list(APPEND hardening_compile ${flags})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES hardening_compile)
endif()

foreach(flag -fcf-protection -fstack-clash-protection)
  string(MAKE_C_IDENTIFIER "PINEFORT_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag} AND NOT hardening_compile MATCHES "(^|;)${flag}")
    list(APPEND hardening_compile ${flag})
  endif()
endforeach()

# Fortified calls need an optimising build; a debug build (-O0) goes without.
foreach(flag IN LISTS hardening_compile)
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<NOT:$<CONFIG:Debug>>>:${flag}>)
  else()
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:${flag}>)
  endif()
endforeach()
add_link_options(${hardening_link})
message(STATUS "Hardening: ${hardening_compile} ${hardening_link}")
