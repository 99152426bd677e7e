# Builds against musl with the toolchain that scripts/musl-toolchain leaves in MUSL_PREFIX.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MUSL_PREFIX)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER ${MUSL_PREFIX}/bin/x86_64-linux-musl-g++)
set(CMAKE_SYSROOT ${MUSL_PREFIX}/sysroot)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Not LD_LIBRARY_PATH: that would hand musl's OpenSSL to the glibc children too.
set(CMAKE_BUILD_RPATH ${MUSL_PREFIX}/openssl/lib)
