# The Debian hardening flags in every optimised build (Release, which `make package` builds, and
# RelWithDebInfo, the default): libc calls checked against the buffer sizes the compiler knows,
# stack canaries, position-independent programs, relocations made read-only and bound at start.
# The sanitizer and fuzz builds carry their own instrumentation instead; fortified libc calls
# would stand between AddressSanitizer and the accesses it checks.
set(SUITE_HARDENED OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT SUITE_SANITIZE AND NOT SUITE_FUZZ)
  set(SUITE_HARDENED ON)
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE)
  add_link_options(-pie -Wl,-z,relro,-z,now)
endif()
