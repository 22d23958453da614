// Shell/SMTSolver.cpp
//
// The bound search of the SMT minimisation and the z3 driver. z3 is started by
// fork and exec, never through a shell: the script goes to a private file made
// by mkstemp (in TMPDIR, else /tmp), z3's standard output comes back through a
// pipe, and the file is removed on every way out of a run, also when the
// process ends from a time limit or a signal while z3 runs.
#include "Shell/SMTSolver.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Lib/Exception.hpp"
#include "Lib/Int.hpp"
#include "Lib/System.hpp"

namespace Shell {

using Lib::Stack;

SMTSolverResult::Status SMTSolver::tryUpperBound(SMTBenchmark& benchmark, SMTConstant cost, unsigned bound,
                                                 SMTSolverResult& res)
{
  benchmark.addFormula(cost < SMTFormula::unsignedValue(bound));
  try {
    run(benchmark, res, 2);
  } catch (...) {
    benchmark.popFormula();
    throw;
  }
  benchmark.popFormula();
  if (res.status == SMTSolverResult::UNKNOWN) {
    std::cerr << "SMT solver gave \"unknown\" for cost value " << bound << "(possibly due to time limit)" << std::endl;
  }
  return res.status;
}

SMTSolver::MinimizationResult SMTSolver::minimize(SMTBenchmark& benchmark, SMTConstant cost, SMTSolverResult& res)
{
  unsigned lo = 1;
  unsigned hi = 1;
  bool approximate = false;
  for (unsigned attempt = 1;; attempt++) {
    if (tryUpperBound(benchmark, cost, hi, res) == SMTSolverResult::SATISFIABLE) {
      break;
    }
    approximate = approximate || res.status == SMTSolverResult::UNKNOWN;
    lo = hi;
    if (attempt == 32) {
      std::cerr << "cost overflow durint SMT minimization" << std::endl;
      return FAIL;
    }
    hi *= 2;
  }
  while (hi != lo) {
    unsigned mid = lo + (hi - lo) / 2;
    if (tryUpperBound(benchmark, cost, mid, res) == SMTSolverResult::SATISFIABLE) {
      hi = mid;
    } else {
      approximate = approximate || res.status == SMTSolverResult::UNKNOWN;
      lo = mid + 1;
    }
  }
  tryUpperBound(benchmark, cost, lo, res);
  if (res.status == SMTSolverResult::UNKNOWN) {
    return FAIL;
  }
  return approximate ? APPROXIMATE : EXACT;
}

void SMTSolver::parseAnswer(const Stack<vstring>& lines, SMTSolverResult& res)
{
  res.status = SMTSolverResult::UNKNOWN;
  res.assignment.reset();
  for (size_t i = lines.size(); i > 0; i--) {
    const vstring& line = lines[i - 1];
    if (line.empty()) {
      continue;
    }
    if (line == "sat") {
      res.status = SMTSolverResult::SATISFIABLE;
    } else if (line == "unsat") {
      res.status = SMTSolverResult::UNSATISFIABLE;
    } else if (line == "unknown") {
      res.status = SMTSolverResult::UNKNOWN;
    } else if (line.size() >= 4 && line.compare(0, 3, "(= ") == 0 && line.back() == ')') {
      vstring inner = line.substr(3, line.size() - 4);
      size_t blank = inner.find(' ');
      vstring name = blank == vstring::npos ? inner : inner.substr(0, blank);
      vstring value = blank == vstring::npos ? inner : inner.substr(blank + 1);
      res.assignment.insert(name, value);
    }
  }
}

// ---------------------------------------------------------------------------
// z3's answer

namespace {

/** The tokens of an s-expression text: "(", ")" and atoms (strings and |symbols| whole). */
void tokenize(const vstring& text, Stack<vstring>& tokens)
{
  size_t i = 0;
  size_t n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == '(' || c == ')') {
      tokens.push(vstring(1, c));
      i++;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      i++;
    } else if (c == ';') {
      while (i < n && text[i] != '\n') {
        i++;
      }
    } else {
      size_t start = i;
      if (c == '"') {
        // "" inside a string is an escaped quote.
        for (i++; i < n; i++) {
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              i++;
            } else {
              i++;
              break;
            }
          }
        }
      } else if (c == '|') {
        i = text.find('|', i + 1);
        i = i == vstring::npos ? n : i + 1;
      } else {
        while (i < n && !std::strchr("() \t\n\r;", text[i])) {
          i++;
        }
      }
      tokens.push(text.substr(start, i - start));
    }
  }
}

/** A whole real such as 3.0 as 3; any other atom unchanged. */
vstring numeral(const vstring& atom)
{
  size_t dot = atom.size() >= 3 ? atom.size() - 2 : vstring::npos;
  if (dot == vstring::npos || atom.compare(dot, 2, ".0") != 0) {
    return atom;
  }
  for (size_t i = 0; i < dot; i++) {
    if (atom[i] < '0' || atom[i] > '9') {
      return atom;
    }
  }
  return atom.substr(0, dot);
}

/** The index after the expression that starts at @b i (an atom or a whole list). */
size_t skipExpression(const Stack<vstring>& tokens, size_t i)
{
  if (tokens[i] != "(") {
    return i + 1;
  }
  size_t depth = 0;
  for (; i < tokens.size(); i++) {
    if (tokens[i] == "(") {
      depth++;
    } else if (tokens[i] == ")" && --depth == 0) {
      return i + 1;
    }
  }
  return tokens.size();
}

/** The tokens [from, to) as text, blanks between items. */
vstring render(const Stack<vstring>& tokens, size_t from, size_t to)
{
  vstring res;
  for (size_t i = from; i < to; i++) {
    if (i > from && tokens[i] != ")" && tokens[i - 1] != "(") {
      res += ' ';
    }
    res += tokens[i] == "(" || tokens[i] == ")" ? tokens[i] : numeral(tokens[i]);
  }
  return res;
}

} // namespace

void Z3Solver::translateAnswer(const vstring& output, Stack<vstring>& lines)
{
  Stack<vstring> tokens;
  tokenize(output, tokens);
  size_t i = 0;
  while (i < tokens.size()) {
    const vstring& t = tokens[i];
    if (t != "(") {
      if (t == "sat" || t == "unsat" || t == "unknown") {
        lines.push(t);
      } else if (t == "timeout") {
        lines.push("unknown");
      }
      i++;
      continue;
    }
    size_t end = skipExpression(tokens, i);
    // A get-value answer: a list of (NAME VALUE) lists; (error ...) and the like are left out.
    for (size_t j = i + 1; j + 1 < end && tokens[j] == "("; ) {
      size_t pairEnd = skipExpression(tokens, j);
      size_t nameAt = j + 1;
      if (nameAt < pairEnd && tokens[nameAt] != "(" && tokens[nameAt] != ")") {
        size_t valueAt = nameAt + 1;
        if (valueAt < pairEnd - 1 && skipExpression(tokens, valueAt) == pairEnd - 1) {
          lines.push("(= " + tokens[nameAt] + " " + render(tokens, valueAt, pairEnd - 1) + ")");
        }
      }
      j = pairEnd;
    }
    i = end;
  }
}

bool Z3Solver::findExecutable(vstring& path)
{
  const char* envPath = std::getenv("PATH");
  if (!envPath) {
    return false;
  }
  vstring folders(envPath);
  size_t from = 0;
  for (;;) {
    size_t colon = folders.find(':', from);
    vstring dir = folders.substr(from, colon == vstring::npos ? vstring::npos : colon - from);
    // An empty entry is the working folder.
    vstring candidate = (dir.empty() ? vstring(".") : dir) + "/z3";
    struct stat st;
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      path = candidate;
      return true;
    }
    if (colon == vstring::npos) {
      return false;
    }
    from = colon + 1;
  }
}

namespace {

/** The temporary script of the run under way, removed by the termination handler too. */
char s_scriptPath[PATH_MAX + 32];

void removeScript()
{
  if (s_scriptPath[0]) {
    ::unlink(s_scriptPath);
    s_scriptPath[0] = 0;
  }
}

/** Removes the script when the run ends, however it ends. */
struct ScriptGuard
{
  ~ScriptGuard() { removeScript(); }
};

void writeAll(int fd, const vstring& text)
{
  if (!Lib::System::writeAll(fd, text.data(), text.size())) {
    throw Lib::SystemFailException("write to the SMT script " + vstring(s_scriptPath), errno);
  }
}

} // namespace

void Z3Solver::run(SMTBenchmark& benchmark, SMTSolverResult& res, unsigned timeout)
{
  vstring z3;
  if (!findExecutable(z3)) {
    throw Lib::UserErrorException("Executable z3 does not exist");
  }
  Lib::vostringstream script;
  benchmark.outputSmtLib2(script);

  static bool handlerInstalled = false;
  if (!handlerInstalled) {
    Lib::System::addTerminationHandler(removeScript);
    handlerInstalled = true;
  }
  const char* tmp = std::getenv("TMPDIR");
  vstring pattern = vstring(tmp && *tmp ? tmp : "/tmp") + "/tolmara_smt_XXXXXX";
  if (pattern.size() >= sizeof(s_scriptPath)) {
    pattern = "/tmp/tolmara_smt_XXXXXX";
  }
  ScriptGuard guard;
  std::strcpy(s_scriptPath, pattern.c_str());
  int fd = ::mkstemp(s_scriptPath);
  if (fd < 0) {
    int err = errno;
    s_scriptPath[0] = 0;
    throw Lib::SystemFailException("mkstemp " + pattern, err);
  }
  try {
    writeAll(fd, script.str());
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);

  // Everything the child needs is made before the fork: it only redirects and execs.
  vstring timeoutArg = "-T:" + Lib::Int::toString(timeout);
  Stack<char*> argv;
  argv.push(const_cast<char*>(z3.c_str()));
  argv.push(const_cast<char*>("-smt2"));
  if (timeout) {
    argv.push(const_cast<char*>(timeoutArg.c_str()));
  }
  argv.push(s_scriptPath);
  argv.push(nullptr);

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    throw Lib::SystemFailException("pipe", errno);
  }
  pid_t child = ::fork();
  if (child < 0) {
    int err = errno;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    throw Lib::SystemFailException("fork", err);
  }
  if (child == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(devNull, STDERR_FILENO);
    }
    ::execv(argv[0], &argv[0]);
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  vstring output;
  char buf[4096];
  for (;;) {
    ssize_t r = ::read(pipeFds[0], buf, sizeof(buf));
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      break;
    }
    output.append(buf, static_cast<size_t>(r));
  }
  ::close(pipeFds[0]);
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  static Stack<vstring> proverOut;
  proverOut.reset();
  translateAnswer(output, proverOut);
  parseAnswer(proverOut, res);
}

} // namespace Shell
