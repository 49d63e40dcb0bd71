// C library calls that Emscripten's libc declares but does not provide. Each answers "not
// supported", which its callers handle with their portable path.
#include <sys/types.h>

#include <cerrno>

extern "C" ssize_t copy_file_range(int, off_t*, int, off_t*, size_t, unsigned) {
  errno = ENOSYS;
  return -1;
}
