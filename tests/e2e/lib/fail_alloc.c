/* Preloaded by the internal-error tests: once standard input has given bytes, every malloc
   fails, so the program's next allocation throws std::bad_alloc. read is the system call. */
#define _GNU_SOURCE
#include <stddef.h>
#include <sys/syscall.h>
#include <unistd.h>

extern void* __libc_malloc(size_t size);
static int keys_read;

ssize_t read(int fd, void* buffer, size_t size) {
  const ssize_t got = syscall(SYS_read, fd, buffer, size);
  if (fd == 0 && got > 0) keys_read = 1;
  return got;
}

void* malloc(size_t size) {
  return keys_read ? NULL : __libc_malloc(size);
}
