# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# linked statically so that qemu-aarch64-static runs it as it is, to compare
# its numbers with this machine's: the program alone, headless, without the
# displays, the recording and the classroom's server, whose libraries are
# this machine's; it is not packaged (cpack refuses a cross build):
#   cmake -S . -B build-aarch64 --toolchain cmake/aarch64.cmake -DBUILD_TESTING=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CLIPDEMO_WINDOW OFF CACHE BOOL "")
set(CLIPDEMO_TERMINAL OFF CACHE BOOL "")
set(CLIPDEMO_RECORD OFF CACHE BOOL "")
set(CLIPDEMO_SERVE OFF CACHE BOOL "")

# Libraries and packages of the target only; programs of this machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
