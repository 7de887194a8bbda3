# The hardening that Debian builds its packages with (dpkg-buildflags' defaults in Debian 12):
# stack protection, format checks, checked string and memory functions, read-only relocations.
# The sanitizer and fuzz builds check more than this already; the checked functions need
# optimisation, so a Debug build goes without them.
# Binding every symbol at start (-z now) is left out, as Debian leaves it out by default: it
# serves programs that face the network or run setuid, and would cost this one start-up time.
if(NOT LUNISOL_SANITIZE AND NOT LUNISOL_FUZZ)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro)
endif()
