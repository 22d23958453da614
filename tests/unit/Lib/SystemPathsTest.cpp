// Paths, files, directories and shell commands of Lib::System: splitting paths,
// the executable's directory however it was started, the directory walk, and
// shell commands with their input, output lines, exit values and temporary files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "Lib/Exception.hpp"
#include "Lib/Stack.hpp"
#include "Lib/System.hpp"

using Lib::System;

namespace {

// Copies from index 0 up, so the element pushed first comes first in the vector and whole stacks
// can be compared in one expectation.
std::vector<vstring> contents(const Lib::Stack<vstring>& s)
{
  std::vector<vstring> res;
  for (size_t i = 0; i < s.size(); i++) {
    res.push_back(s[i]);
  }
  return res;
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
bool exists(const std::string& path)
{
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The name contains this process's id, so it fits only commands that this same process runs: for
// id 123 and "_in" it is /tmp/tolmara_executeCommand_123_in.
std::string tempFileName(const char* suffix)
{
  return "/tmp/tolmara_executeCommand_" + std::to_string(getpid()) + suffix;
}

/** A fresh directory below /tmp, removed with everything in it at the end. */
class TempDir {
public:
  TempDir()
  {
    // mkdtemp overwrites the X's in place, so the template must be a writable array and not a
    // string literal.
    char name[] = "/tmp/tolmara_paths_XXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
  // The temporary stream is closed at the end of the statement, so the text is in the file on
  // return. A directory named in rel must have been made before.
  void file(const std::string& rel, const std::string& text = "x")
  {
    std::ofstream(path + "/" + rel) << text;
  }
  void dir(const std::string& rel) { mkdir((path + "/" + rel).c_str(), 0700); }
  std::string path;
};

std::string runOutput(const std::string& cmd)
{
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
    out.append(buf, n);
  }
  pclose(p);
  return out;
}

// realpath allocates the result itself when given a null buffer, so it is freed here. The path
// must exist, as the result is null otherwise.
std::string realDir(const std::string& path)
{
  char* real = realpath(path.c_str(), nullptr);
  std::string res(real);
  free(real);
  return res;
}

} // namespace

TEST(SystemPaths, SplitsAtTheLastSeparator)
{
  struct Case { const char* path; bool hasDir; const char* dir; const char* file; };
  for (const Case& c : std::initializer_list<Case>{
         {"a/b/c.p", true, "a/b", "c.p"},
         {"c.p", false, "unchanged", "c.p"},
         {"/c.p", true, "", "c.p"},
         {"a\\b", true, "a", "b"},
         {"a/b\\c", true, "a/b", "c"},
         {"dir/", true, "dir", ""}}) {
    // The preset value shows that a path without a separator leaves the argument alone, while
    // "/c.p" does have a directory, the empty one.
    vstring dir = "unchanged";
    EXPECT_EQ(System::extractDirNameFromPath(c.path, dir), c.hasDir) << c.path;
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(System::extractFileNameFromPath(c.path), c.file) << c.path;
  }
}

TEST(SystemPaths, ExecutableDirectoryFromTheKernelNotFromTheName)
{
  std::string helperDir = realDir(TOLMARA_HELPER_DIR);
  // Started by a bare name found through PATH, from another directory.
  std::string bare = runOutput("cd / && PATH='" + helperDir + "' helper_executable_directory");
  EXPECT_EQ(bare, helperDir + "\n");

  // Started through a symbolic link elsewhere: the link is resolved.
  TempDir tmp;
  std::string link = tmp.path + "/linked";
  ASSERT_EQ(symlink((helperDir + "/helper_executable_directory").c_str(), link.c_str()), 0);
  EXPECT_EQ(runOutput("cd / && '" + link + "'"), helperDir + "\n");
}

TEST(SystemPaths, ProgramPathAndArguments)
{
  // The program name is static state of System, and readCmdArgs points it at an array local to
  // this test, so the old value is put back at the end.
  const char* saved = System::s_argv0;
  char prog[] = "some/dir/prog";
  char a1[] = "-t";
  char a2[] = "10";
  char* argv[] = {prog, a1, a2, nullptr};
  Lib::Stack<vstring> args;
  System::readCmdArgs(3, argv, args);
  EXPECT_EQ(System::guessExecutableName(), "some/dir/prog");
  EXPECT_EQ(contents(args), (std::vector<vstring>{"-t", "10"}));
  System::s_argv0 = nullptr;
  EXPECT_EQ(System::guessExecutableName(), "./tolmara");
  System::s_argv0 = saved;
}

TEST(SystemPaths, FileExistsWhenReadable)
{
  TempDir tmp;
  tmp.file("there.p");
  EXPECT_TRUE(System::fileExists((tmp.path + "/there.p").c_str()));
  EXPECT_FALSE(System::fileExists((tmp.path + "/missing.p").c_str()));
}

TEST(SystemPaths, ReadDirFindsRegularFilesBelowSkippingHiddenOnes)
{
  TempDir tmp;
  tmp.file("x.p");
  tmp.file(".hidden.p");
  tmp.dir("sub");
  tmp.file("sub/y.p");
  tmp.dir(".hdir");
  // This file's own name is not hidden; it is left out only because the walk does not enter a
  // hidden directory.
  tmp.file(".hdir/z.p");
  ASSERT_EQ(symlink((tmp.path + "/x.p").c_str(), (tmp.path + "/link.p").c_str()), 0);

  Lib::Stack<vstring> files;
  // readDir adds to the stack, so what was there before must stay in front.
  files.push("before");
  System::readDir(tmp.path.c_str(), files);
  // With one eligible file per directory, the order in which the system lists entries does not
  // matter; the upper directory's file still has to come before the one below it.
  std::vector<vstring> expected{"before", (tmp.path + "/x.p").c_str(),
                                (tmp.path + "/sub/y.p").c_str()};
  EXPECT_EQ(contents(files), expected);

  // A directory that cannot be opened gives no entries and no exception.
  Lib::Stack<vstring> none;
  System::readDir((tmp.path + "/missing").c_str(), none);
  EXPECT_TRUE(none.isEmpty());
}

TEST(SystemPaths, MachineSizes)
{
  static_assert(std::is_same<decltype(System::getSystemMemory()), uint64_t>::value,
                "memory size is 64-bit");
  EXPECT_GE(System::getSystemMemory(), uint64_t(1) << 20);
  EXPECT_GE(System::getNumberOfCores(), 1u);
  EXPECT_EQ(System::getPID(), getpid());
}

TEST(ExecuteCommand, ExitCodeAndNoTemporaryFileLeft)
{
  Lib::Stack<vstring> lines;
  // Unlike readDir, executeCommand replaces what the stack held, even when the command prints
  // nothing.
  lines.push("stale");
  // The result is the decoded exit code: on Linux the raw wait status of "exit 3" is 768, that is
  // 3 times 256.
  EXPECT_EQ(System::executeCommand("exit 3", "", lines), 3);
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_FALSE(exists(tempFileName("_in")));
  EXPECT_FALSE(exists(tempFileName("_out")));
}

TEST(ExecuteCommand, InputInOutputLinesOut)
{
  Lib::Stack<vstring> lines;
  EXPECT_EQ(System::executeCommand("cat", "one\ntwo words\n\nlast", lines), 0);
  // Only newlines split the output: blanks stay within a line, an empty line is kept, and so is a
  // last line without a newline.
  EXPECT_EQ(contents(lines), (std::vector<vstring>{"one", "two words", "", "last"}));

  EXPECT_EQ(System::executeCommand("sh -c 'printf \"a\\nb\\n\"; exit 5'", "", lines), 5);
  // A final newline ends the line "b" and adds no empty third one; a nonzero exit value does not
  // lose the output.
  EXPECT_EQ(contents(lines), (std::vector<vstring>{"a", "b"}));

  EXPECT_EQ(System::executeCommand("true", "", lines), 0);
  EXPECT_TRUE(lines.isEmpty());
}

TEST(ExecuteCommand, KilledCommandGivesMinusTheSignal)
{
  Lib::Stack<vstring> lines;
  // The shell expands $$ to its own process id, so it kills itself. Exit codes run from 0 to 255,
  // so a negative result cannot be mistaken for one.
  EXPECT_EQ(System::executeCommand("kill -9 $$", "", lines), -9);
  EXPECT_FALSE(exists(tempFileName("_in")));
  EXPECT_FALSE(exists(tempFileName("_out")));
}

TEST(ExecuteCommand, ExistingTemporaryFileStopsTheCommand)
{
  TempDir tmp;
  std::string stale = tempFileName("_in");
  std::ofstream(stale) << "someone else's";
  // The command would create this file, so its absence shows that the command was never started.
  std::string marker = tmp.path + "/ran";
  Lib::Stack<vstring> lines;
  EXPECT_THROW(System::executeCommand(("touch '" + marker + "'").c_str(), "", lines),
               Lib::SystemFailException);
  EXPECT_FALSE(exists(marker));
  EXPECT_FALSE(exists(tempFileName("_out")));
  // Later commands of this process use the same name and would be refused if the file stayed.
  unlink(stale.c_str());
}

TEST(ExecuteCommand, TemporaryFilesArePrivate)
{
  Lib::Stack<vstring> lines;
  std::string in = tempFileName("_in");
  // The command inspects its own input file while it runs, as the file is gone afterwards. Mode
  // 600 lets only the owner read and write.
  ASSERT_EQ(System::executeCommand(("stat -c %a '" + in + "'").c_str(), "", lines), 0);
  EXPECT_EQ(contents(lines), (std::vector<vstring>{"600"}));
}
