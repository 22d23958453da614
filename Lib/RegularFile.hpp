// Lib/RegularFile.hpp
//
// Opening the files a run reads and writes by name (problems, includes, batch and
// solution files, the LaTeX output) so that only regular files are used, and
// reading them, or the standard input, so that a read that fails is never taken
// for the end of the input. A path seen to lead elsewhere is not opened at all
// (opening a device can act on it, opening a FIFO releases a peer waiting in its
// own open). The path is then opened without blocking (a FIFO with no peer neither
// blocks the open nor waits for one), the descriptor itself is checked with fstat,
// and only then is O_NONBLOCK cleared; so no change of the path between the look
// and the open can turn a directory into an empty problem, and nothing hangs in open.
// A file that readers must find whole or not at all (a solution) is written
// beside its path and renamed onto it (writeWhole).
#ifndef LIB_REGULARFILE_HPP
#define LIB_REGULARFILE_HPP

#include <ext/stdio_filebuf.h>
#include <istream>
#include <ostream>
#include <streambuf>
#include <sys/types.h>

#include "Lib/Allocator.hpp"
#include "Lib/Exception.hpp"
#include "Lib/VString.hpp"

namespace Lib {

class RegularFile {
public:
  /** The text of the refusal: "cannot open file PATH: not a regular file", the path escaped. */
  static vstring notRegularMessage(const vstring& path);

  /**
   * Opens @b path for reading. Returns the descriptor, blocking again, or -1 with
   * errno set when the path cannot be opened (missing, no access). Throws the user
   * error notRegularMessage when it leads to a directory, FIFO, device or socket.
   */
  static int openForReading(const vstring& path);
  /**
   * Opens @b path for writing, creating it (mode 0666 less the umask) when it is
   * missing and, with @b truncate, emptying it once it is known to be a regular
   * file; with @b append every write goes to its end. Returns the descriptor
   * or -1 with errno set; a path that leads to anything but a regular file
   * gives -1 with errno EISDIR for a directory and ENXIO otherwise (see
   * isNotRegularError), and nothing in it is changed.
   */
  static int openForWriting(const vstring& path, bool truncate, bool append = false);
  /** Whether @b err, the errno of a failed openForWriting, says the path is no regular file. */
  static bool isNotRegularError(int err);
  /** Whether @b path (links followed) exists and is no regular file. Only looks. */
  static bool existsIrregular(const vstring& path);
  /** Whether the open descriptor @b fd is a directory (as a standard input
   *  redirected from one is: it reads as nothing). */
  static bool isDirectory(int fd);

  /** The path a write of @b path reaches: @b path, or, while that is a
   *  symbolic link, the path the link names (a relative one taken from the
   *  link's folder). False with errno ELOOP after 40 links; a path that cannot
   *  be looked at (missing, say) ends the walk. */
  static bool followLinks(const vstring& path, vstring& target);
  /** The folder of @b path: the text before its last "/" ("/" for a path in
   *  the root), or "." for a path without one. */
  static vstring folderOf(const vstring& path);
  /** Whether a new file can be made in @b folder: one is made and removed. */
  static bool folderTakesNewFiles(const vstring& folder);
  /**
   * Makes the regular file @b path (created, or replaced) hold what @b fill
   * writes, whole or not at all, so that no reader ever finds part of it: the
   * text goes into a new file in the same folder, under a name no other
   * process takes (this process's id, created exclusively), which is renamed
   * onto the path once written and closed, and removed when any step fails or
   * the process ends first (a process killed outright leaves it behind, for
   * removeUnfinishedOf).
   * A path that is a symbolic link is written through: the link stays and its
   * target (followLinks) is replaced. An existing file keeps its permissions.
   * Returns "" once written, else the reason: "not a regular file" (nothing
   * is made beside it), "its folder F cannot be written", or the system's.
   */
  static vstring writeWhole(const vstring& path, void (*fill)(std::ostream&));
  /**
   * Removes what writeWhole of @b path left behind in process @b pid, which
   * has ended without finishing it (killed outright, its handlers never run).
   * Call it only once @b pid is reaped, so that no process of that id can
   * still be making such a file.
   */
  static void removeUnfinishedOf(const vstring& path, pid_t pid);
};

/** A read that failed: "cannot read NAME: REASON", the name escaped, the reason the system's text for the errno. */
class ReadErrorException : public UserErrorException {
public:
  ReadErrorException(const vstring& name, int err);
};

/**
 * The buffer of CheckedInput: reads its descriptor a block at a time and throws
 * ReadErrorException when a read fails (a closed descriptor, an I/O error), where
 * a buffer of the standard library would report the end of the input.
 */
class CheckedReadBuffer : public std::streambuf {
public:
  /** Reads @b fd, called @b name in the error; closes it at the end when @b owned. */
  CheckedReadBuffer(int fd, const vstring& name, bool owned);
  ~CheckedReadBuffer() override;
  CheckedReadBuffer(const CheckedReadBuffer&) = delete;
  CheckedReadBuffer& operator=(const CheckedReadBuffer&) = delete;

protected:
  int_type underflow() override;

private:
  int _fd;
  bool _owned;
  vstring _name;
  /** The block read last; the buffer lives inside its stream, which the allocator provides. */
  char _area[8192];
};

/**
 * An input stream whose failed reads end the reading with ReadErrorException:
 * every reading operation of the stream (get, getline, the buffer's own sgetc)
 * passes the exception on unchanged, so no reader needs a check of its own.
 */
class CheckedInput : public std::istream {
public:
  USE_ALLOCATOR(CheckedInput);
  /** Reads @b fd, called @b name in a read error; closes it at the end when @b owned. */
  CheckedInput(int fd, const vstring& name, bool owned);
  ~CheckedInput() override;

  /** The standard input, called "the standard input" in a read error. A directory
   *  there (as after "tolmara < folder", which would read as nothing) is refused
   *  with a user error. */
  static CheckedInput* standardInput();
  /** The file @b path, or the standard input when @b path is empty. A path that
   *  cannot be opened is refused with the user error @b refusal, ": " and the
   *  system's reason; one that is no regular file as RegularFile refuses it. */
  static CheckedInput* open(const vstring& path, const vstring& refusal);

private:
  CheckedReadBuffer _buf;
};

/** A checked input stream over a regular file; owns the descriptor. */
class RegularFileInput : public CheckedInput {
public:
  /** Takes a descriptor that RegularFile::openForReading returned for @b path. */
  RegularFileInput(int fd, const vstring& path);

  /** A stream over @b path, or null when it cannot be opened (errno set); throws
   *  the refusal of a path that is no regular file. */
  static RegularFileInput* open(const vstring& path);
  /** A stream over @b path; when it cannot be opened, throws the user error
   *  @b refusal, ": " and the system's reason for the failed open. */
  static RegularFileInput* openOrRefuse(const vstring& path, const vstring& refusal);
};

/** An output stream over a regular file; owns the descriptor. */
class RegularFileOutput : public std::ostream {
public:
  USE_ALLOCATOR(RegularFileOutput);
  /** Takes a descriptor that RegularFile::openForWriting returned. */
  explicit RegularFileOutput(int fd);
  ~RegularFileOutput() override;

  /** A stream over @b path (created, and emptied with @b truncate, or written
   *  at its end with @b append), or null with errno set when it cannot be
   *  opened or is no regular file. */
  static RegularFileOutput* open(const vstring& path, bool truncate, bool append = false);
  /** Writes what is buffered and closes the file; false, errno set, when either fails. */
  bool close();

private:
  __gnu_cxx::stdio_filebuf<char> _buf;
};

} // namespace Lib

#endif // LIB_REGULARFILE_HPP
