# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): stack
# protector, checked libc calls, read-only relocations bound at start-up. The checked calls need
# an optimised build, so a Debug build goes without them.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
  $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
