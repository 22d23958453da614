// Reads printed TPTP text back with the program's own reader in a fresh
// process (tests/helpers/read_tptp.cpp), so that nothing the test put into the
// signature helps: an undeclared sort or symbol type is an error there.
#ifndef TESTS_UNIT_TPTPREADBACK_HPP
#define TESTS_UNIT_TPTPREADBACK_HPP

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace TptpReadBack {

/**
 * Writes @b text to a file and reads it in a fresh process; returns the
 * reader's exit code (0 when it read everything), its output in @b output.
 */
inline int readBack(const std::string& text, std::string& output)
{
  char path[] = "/tmp/tolmara_readback_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    return -1;
  }
  close(fd);
  {
    std::ofstream f(path);
    f << text;
  }
  std::string cmd = std::string(TOLMARA_HELPER_DIR) + "/helper_read_tptp " + path;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    std::remove(path);
    return -1;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) {
    output.append(buf, n);
  }
  int status = pclose(p);
  std::remove(path);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace TptpReadBack

#endif // TESTS_UNIT_TPTPREADBACK_HPP
