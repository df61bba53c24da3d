# Hardening of release builds, with the flags Debian's dpkg-buildflags gives every package:
# stack protector, fortified C library calls, stack-clash probes, control-flow protection where the
# target has it, a position-independent executable and a read-only, eagerly bound relocation table.
# Release, RelWithDebInfo (the default) and MinSizeRel are release builds; Debug is left plain, as
# _FORTIFY_SOURCE needs optimization. The sanitizer and fuzz builds keep their own instrumentation.
include(CheckCXXCompilerFlag)

if(NOT LENDSCAN_SANITIZE AND NOT LENDSCAN_FUZZ)
  set(release_build "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  set(hardening_compile_options -fstack-protector-strong -fstack-clash-protection -fPIE)
  # Control-flow protection exists on x86 only; elsewhere the compiler refuses the flag.
  check_cxx_compiler_flag(-fcf-protection LENDSCAN_HAVE_CF_PROTECTION)
  if(LENDSCAN_HAVE_CF_PROTECTION)
    list(APPEND hardening_compile_options -fcf-protection)
  endif()
  add_compile_options("$<${release_build}:${hardening_compile_options}>")
  add_compile_definitions("$<${release_build}:_FORTIFY_SOURCE=2>")
  add_link_options("$<${release_build}:-pie;LINKER:-z,relro,-z,now>")
endif()
