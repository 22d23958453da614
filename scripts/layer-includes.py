#!/usr/bin/env python3
"""The includes of the source folders, as the build's compilers read them.

Called by check-layers.sh, which judges each include against the folders'
"May use:" lines:

  layer-includes.py sources ROOT DIR...    the folders (the DIRs and below) that hold sources
  layer-includes.py includes ROOT DIR...   every include the compilers read in the files under the DIRs

A file is a source unless it is documentation, a script or data (by its
extension, or a file holding a NUL byte) or a hidden file of no source
extension. No include is read from the text, and no flag is written here: the
tree's CMakeLists.txt is configured (no build) in a scratch folder of this run
for each build of its Makefile (BUILDS; a tree without them, such as the
fixture in tests/layers, once as it stands), and the compile commands give
every unit with its compiler and flags (a launcher before the compiler is
skipped). A build whose compiler is not installed is left out, and said so.
Each command's compiler preprocesses its unit, if the unit lies in the DIRs;
each other unit of the DIRs (UNITS; a link to one by the link's own path, as a
build compiles it) and then each other source that no unit opened are
preprocessed alone, with the flags most units of that build share. Their
include records (-dI) give every directive obeyed, with file, line and the
name looked up; the line marker that follows a record names the file it
opened; the header list (-H) gives every file opened, nested under its
includer, and the markers must agree with it. A header forced on a unit's
compile line (-include) is an include of the unit at line 0. An include that
opens nothing names a file the unit read before (include guards, #pragma
once): the first one the compiler's search order finds. A record that names no
such file is text the compiler printed (a raw string literal over lines), not
a directive; such text that names a file read before counts as an include, so
it can add one but hide none. Includer and header belong where their real
paths lie, so no link, "..", neighbour of a link, macro or other spelling
leads anywhere but to the file the compiler read. A folder of the include path
inside the scratch folder is the build's generated folder: it gets the headers
made from the templates NAME.in of the tree (Lib/Version.hpp from
Lib/Version.hpp.in) as links to them, so no build is needed.

Each include is one tab-separated line, by file and line, after one line a build:
  build NAME 0 OPTIONS -           the build NAME was configured with OPTIONS
  left-out NAME 0 REASON -         the build NAME was not configured, for REASON
  file FILE LINE PATH WRITTEN     PATH a file of a folder of the tree
  root FILE LINE PATH WRITTEN     PATH a file directly in the root
  outside FILE LINE PATH WRITTEN  PATH the real path of a file a link in the tree leads out to
                                  (LINE 0: FILE is itself a link to a unit out of the tree)
  error FILE 0 MESSAGE -          the compiler could not read the unit FILE, or its records disagree
FILE and PATH are relative to the root; WRITTEN is the name the compiler
looked up; LINE 0 of a file or root line is FILE's compile line (-include).
Includes of files out of the tree by their path (system headers) are left
out, as are those written in files of other folders.
"""
import collections
import json
import multiprocessing
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

# Sources by their extension; documentation, scripts and data, which no
# compiler reads unless they are included. Any other file is a source when it is text.
SOURCES = {'.cpp', '.hpp', '.h', '.inc', '.in', '.cc', '.hh', '.cxx', '.hxx', '.c'}
NOT_SOURCES = {'.md', '.py', '.sh', '.cmake', '.json', '.jsonl', '.txt', '.csv', '.tsv', '.gz', '.p', '.ax'}
# The sources preprocessed as units; every other source is a header.
UNITS = {'.cpp', '.cc', '.cxx', '.c'}

# The builds make test and make fuzz compile: each the Makefile variable that
# holds its configure options ("NAME := OPTIONS" on one line).
BUILDS = (('release', 'RELEASE_OPTIONS'), ('sanitize', 'SANITIZE_OPTIONS'), ('fuzz', 'FUZZ_OPTIONS'))
JOBS = 4

# Options of a compile command that name its outputs, with the argument they
# take; and those that take none. The preprocessor is given its own.
OUTPUT_OPTIONS = {'-o', '-MF', '-MT', '-MQ'}
STEP_OPTIONS = {'-c', '-S', '-E', '-M', '-MM', '-MD', '-MMD', '-MP', '-MG'}
# Options that add a folder to the include path, in the order the search takes them.
PATH_OPTIONS = ('-iquote', '-I', '-isystem', '-idirafter')
# The names of the compiler's prologue in its line markers (g++, clang).
PSEUDO = {b'<built-in>', b'<command-line>', b'<command line>'}

# Lines of the compiler's output: a line marker (# LINE "FILE" FLAGS; flag 1
# enters FILE, flag 2 returns to it), an include record (clang marks its own),
# a header of -H.
MARKER = re.compile(rb'# (\d+) "((?:[^"\\]|\\.)*)"((?: [1-4])*)$')
RECORD = re.compile(rb'#(include|include_next|import) (?:"([^"]*)"|<([^>]*)>)(?: /\* clang -E -dI \*/)?$')
HEADER = re.compile(rb'(\.+) (.*)$')


def is_source(path):
    extension = os.path.splitext(path)[1]
    if extension in SOURCES:
        return True
    # A hidden file of no source extension is a tool's (.gitignore, .clang-format).
    if extension in NOT_SOURCES or os.path.basename(path).startswith('.'):
        return False
    with open(path, 'rb') as f:
        return b'\0' not in f.read(8192)


def walk(top):
    """The folders under top with their regular files and their links to files, skipping build
    trees and hidden folders; no link to a folder is followed. A file whose name begins with a
    dot is a file like any other: a glob of the build compiles it."""
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.')
                             and not os.path.exists(os.path.join(dirpath, d, 'CMakeCache.txt')))
        files = [os.path.join(dirpath, n) for n in sorted(filenames)]
        files = [f for f in files if os.path.isfile(f)]
        yield dirpath, [f for f in files if not os.path.islink(f)], [f for f in files if os.path.islink(f)]


_real_paths = {}


def real_path(path):
    """The real path of an absolute path (bytes); kept for every unit of the process."""
    if path not in _real_paths:
        _real_paths[path] = os.path.realpath(os.fsdecode(path))
    return _real_paths[path]


def unquote(name):
    """The file name of a line marker, whose backslashes quote the next character (n a newline)."""
    if b'\\' not in name:
        return name
    return re.sub(rb'\\(.)', lambda m: b'\n' if m.group(1) == b'n' else m.group(1), name)


def written_name(record):
    return record.group(2) if record.group(2) is not None else record.group(3)


def same_contents(a, b):
    """Whether #pragma once takes the files a and b for one: same size, time and bytes."""
    try:
        sa, sb = os.stat(a), os.stat(b)
        if sa.st_size != sb.st_size or sa.st_mtime != sb.st_mtime:
            return False
        with open(a, 'rb') as fa, open(b, 'rb') as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


class Frame:
    """A file open in the compiler's include stack, by its path as opened (absolute)."""
    def __init__(self, path, main=False, hidden=False, counted=True, pseudo=False):
        self.path = path
        self.main = main          # the unit itself
        self.hidden = hidden      # opened by the compiler's prologue: -H does not list it
        self.counted = counted    # a file of the tree: its includes count
        self.pseudo = pseudo      # a part of the prologue (clang enters <built-in>)
        self.found = None         # the index of the include path folder it was found in, if any


class Unit:
    """One run of a compiler over one unit; directives, opened and error are its results."""
    def __init__(self, build, path, command, tree):
        self.build = build        # the name of the build whose flags it runs with
        self.path = path          # as the compiler is given it (absolute)
        self.compiler, self.flags, self.cwd, self.alone = command
        self.tree = tree          # the real path of the tree: the files whose includes count
        self.chain = include_path(self.flags, self.cwd)
        self.directives = []      # (includer as opened, line, name, file as opened)
        self.opened = set()       # the real paths of the files the unit opened
        self.error = None

    def absolute(self, name):
        return name if name.startswith(b'/') else os.path.join(os.fsencode(self.cwd), name)

    def run(self):
        language = ['-x', 'c++'] if self.alone else []
        command = [self.compiler, *self.flags, '-E', '-dI', '-H', '-w', '-fdiagnostics-color=never',
                   *language, self.path, '-o', '-']
        done = subprocess.run(command, cwd=self.cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if done.returncode != 0:
            messages = [l for l in done.stderr.decode('utf-8', 'replace').splitlines() if ' error: ' in l]
            compiler = os.path.basename(self.compiler)
            self.error = messages[0] if messages else f'{compiler} exited {done.returncode}'
        else:
            entered = self.read(done.stdout)
            # -H also lists files read for no line of the text (clang's sanitizer ignore lists).
            names = {path for _, path in entered or []}
            headers = [(len(m.group(1)), self.absolute(m.group(2)))
                       for m in map(HEADER.match, done.stderr.split(b'\n')) if m]
            listed = [h for h in headers if h[1] in names]
            if entered is None or entered != listed:
                self.error = ('its line markers disagree with the files it opened (-H): '
                              'text printed as one, such as a raw string literal, is taken for one')
        return self

    def read(self, output):
        """Reads the records of the output; returns the files it entered as (depth, path), as -H lists them."""
        items = self.items(output)
        entered = []
        opened, opened_set = [], set()
        stack = [Frame(self.path.encode(), main=True)]
        # The compiler's prologue (working folder, predefined macros, forced
        # headers) ends at the marker that names the unit after <built-in> and
        # <command-line>; output that never ends it is refused. A file entered
        # there from the unit or the prologue itself is forced on the compile
        # line (-include): an include of the unit at line 0.
        prologue, pseudo = True, False
        line, at = 0, 0           # the line of the last marker and its index
        for n, (i, _, _, marker, record) in enumerate(items):
            if marker:
                flags = marker.group(3).split()
                name = unquote(marker.group(2))
                if name not in PSEUDO:
                    name = self.absolute(name)
                if b'1' in flags:
                    if name in PSEUDO and prologue:
                        stack.append(Frame(name, hidden=True, counted=False, pseudo=True))
                        pseudo = True
                    else:
                        frame = self.entered(output, items, n, name, prologue)
                        if frame is None:
                            return None
                        if not frame.hidden:
                            entered.append((len(stack), name))
                        opened.append(real_path(name))
                        opened_set.add(opened[-1])
                        if prologue and (stack[-1].main or stack[-1].pseudo):
                            self.directives.append((stack[0].path, 0, frame.written, name))
                        stack.append(frame)
                elif b'2' in flags:
                    if len(stack) < 2:
                        return None
                    stack.pop()
                    if prologue and pseudo and len(stack) == 1 and name == stack[0].path:
                        prologue = False
                elif name in PSEUDO:
                    pseudo = True
                elif prologue and pseudo and len(stack) == 1 and name == stack[0].path:
                    prologue = False
                line, at = int(marker.group(1)), i
                continue
            if not stack[-1].counted or (prologue and stack[-1].main):
                continue
            kind, quoted, written = record.group(1), record.group(2) is not None, written_name(record)
            target = self.opened_by(output, items, n)
            if target is None:
                target = self.found_again(stack[-1], kind, quoted, written, opened, opened_set)
                if target is None:
                    continue      # names no file read before: printed text, not a directive
            self.directives.append((stack[-1].path, line + i - at - 1, written, target))
        self.opened = opened_set
        return entered if len(stack) == 1 and not prologue else None

    @staticmethod
    def items(output):
        """The lines of output that are line markers or include records: (line index, start, end,
        marker, record), where output[start:end] is the line and end the offset of its newline."""
        items = []
        starts = [0] if output.startswith(b'#') else []
        at = output.find(b'\n#')
        while at >= 0:
            starts.append(at + 1)
            at = output.find(b'\n#', at + 1)
        index, last = 0, 0
        for start in starts:
            index += output.count(b'\n', last, start)
            last = start
            end = output.find(b'\n', start)
            end = end if end >= 0 else len(output)
            marker = MARKER.match(output, start, end)
            record = None if marker else RECORD.match(output, start, end)
            if marker or record:
                items.append((index, start, end, marker, record))
        return items

    @staticmethod
    def follows(output, items, k):
        """Whether nothing but empty lines, which the compiler prints to keep its line count, lies
        between the lines items[k - 1] and items[k]."""
        return not output[items[k - 1][2]:items[k][1]].strip(b'\n')

    def opened_by(self, output, items, n):
        """The file the record items[n] opened: after it come empty lines and markers, the last
        entering the file."""
        for k in range(n + 1, len(items)):
            marker = items[k][3]
            if not marker or not self.follows(output, items, k):
                return None
            if b'1' in marker.group(3).split():
                return self.absolute(unquote(marker.group(2)))
        return None

    def entered(self, output, items, n, name, prologue):
        """The frame of the file the marker items[n] enters, with the name it was looked up by and
        the include path folder it was found in; None when no record opened it (past the prologue
        every file has one; g++ prints none for a forced header)."""
        frame = Frame(name, hidden=prologue, counted=real_path(name).startswith(self.tree + os.sep))
        frame.written = name
        k = n - 1
        while k >= 0 and items[k][3] and self.follows(output, items, k + 1):
            k -= 1
        if k >= 0 and items[k][4] and self.follows(output, items, k + 1):
            frame.written = written_name(items[k][4])
        elif not prologue:
            return None
        for index, folder in enumerate(self.chain):
            folder = os.fsencode(folder)
            if frame.written == name and name.startswith(folder + b'/'):
                frame.written = name[len(folder) + 1:]
            if name == os.path.join(folder, frame.written):
                frame.found = index
                break
        return frame

    def found_again(self, includer, kind, quoted, written, opened, opened_set):
        """The file an include that opened nothing names: the first the compiler's search finds, if
        the unit opened it before (by its real path, or a #pragma once file of the same contents)."""
        chain = [os.fsencode(f) for f in self.chain]
        if written.startswith(b'/'):
            folders = [b'']
        elif kind == b'include_next' and includer.found is not None:
            folders = chain[includer.found + 1:]
        elif (kind == b'include_next' and not includer.main) or not quoted:
            folders = chain
        else:
            folders = [os.path.dirname(includer.path)] + chain
        for folder in folders:
            candidate = os.path.join(folder, written) if folder else written
            if os.path.isfile(candidate):
                real = real_path(candidate)
                if real in opened_set or any(same_contents(real, f) for f in opened):
                    return candidate
                return None
        return None


def run_unit(unit):
    return unit.run()


def include_path(flags, cwd):
    """The folders a compile command's flags add to the include path, in search order (absolute)."""
    found = {option: [] for option in PATH_OPTIONS}
    args = iter(flags)
    for a in args:
        option = next((o for o in PATH_OPTIONS if a.startswith(o)), None)
        if option:
            found[option].append(next(args, '') if a == option else a[len(option):])
    return [os.path.join(cwd, f) for option in PATH_OPTIONS for f in found[option]]


class Build:
    """One build of the tree, configured in a scratch folder: its compile commands, each (unit,
    (compiler, flags, folder, alone)) with the unit and the outputs taken out; a unit that two
    targets compile has a command of each."""
    def __init__(self, name, options, folder):
        self.name, self.options, self.folder = name, options, folder
        self.commands = []
        self.left_out = None      # the reason the build is not configured
        self.process = None

    def start(self, root):
        compiler = next((o.split('=', 1)[1] for o in self.options
                         if re.match(r'-DCMAKE_CXX_COMPILER(:[A-Z]+)?=', o)), None)
        if compiler and shutil.which(compiler) is None:
            self.left_out = f'no {compiler} on the PATH'
            return
        command = ['cmake', '-S', root, '-B', self.folder, '-G', 'Ninja', *self.options,
                   '-DCMAKE_EXPORT_COMPILE_COMMANDS=ON']
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def finish(self):
        """Reads the compile commands; the configure step's error, if any."""
        if self.process is None:
            return None
        _, err = self.process.communicate()
        if self.process.returncode != 0:
            lines = [l for l in err.decode('utf-8', 'replace').splitlines() if l.strip()]
            return f'configuring the {self.name} build failed: ' + ' '.join(lines[:6])
        cache = {}
        with open(os.path.join(self.folder, 'CMakeCache.txt'), encoding='utf-8', errors='replace') as f:
            for line in f:
                m = re.match(r'(CMAKE_(?:CXX|C)_COMPILER):[A-Z]+=(.*)$', line.rstrip('\n'))
                if m:
                    cache[m.group(1)] = m.group(2)
        compilers = set()
        for c in cache.values():
            compilers |= {c, os.path.realpath(shutil.which(c) or c)}
        with open(os.path.join(self.folder, 'compile_commands.json'), encoding='utf-8') as f:
            entries = json.load(f)
        for entry in entries:
            args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
            cwd = entry['directory']
            unit = os.path.normpath(os.path.join(cwd, entry['file']))
            # A launcher (ccache) comes before the compiler CMake chose.
            first = next((k for k, a in enumerate(args)
                          if a in compilers or os.path.realpath(shutil.which(a) or a) in compilers), 0)
            flags, k = [], first + 1
            while k < len(args):
                a = args[k]
                if a in OUTPUT_OPTIONS:
                    k += 1
                elif a not in STEP_OPTIONS and os.path.normpath(os.path.join(cwd, a)) != unit:
                    flags.append(a)
                k += 1
            command = (unit, (args[first], flags, cwd, False))
            if command not in self.commands:
                self.commands.append(command)
        return None

    def generated_folders(self):
        """The folders of the include path inside the scratch folder: where the build writes headers."""
        return sorted({f for _, (_, flags, cwd, _) in self.commands for f in include_path(flags, cwd)
                       if os.path.commonpath([os.path.realpath(f), self.folder]) == self.folder})


class Tree:
    def __init__(self, root, folders):
        self.root = os.path.realpath(root)
        self.folders = folders
        self.sources, self.links = [], []
        for folder in folders:
            for _, files, links in walk(os.path.join(self.root, folder)):
                self.sources += [f for f in files if is_source(f)]
                self.links += [f for f in links if os.path.splitext(f)[1] in UNITS]
        # The templates NAME.in of the tree, by the generated header's name.
        self.templates = {f: os.path.relpath(f, self.root)[:-len('.in')]
                          for f in self.sources if f.endswith('.in')}
        self.places = {}          # by the path a file was opened by

    def builds(self, scratch):
        """The builds of the Makefile's BUILDS, or the tree's default build."""
        options = {}
        makefile = os.path.join(self.root, 'Makefile')
        variables = {variable for _, variable in BUILDS}
        if os.path.isfile(makefile):
            with open(makefile, encoding='utf-8', errors='replace') as f:
                for line in f:
                    m = re.match(r'([A-Z_]+)\s*:=(.*)$', line.rstrip('\n'))
                    if m and m.group(1) in variables:
                        if '$' in m.group(2) or m.group(2).endswith('\\'):
                            raise SystemExit(f'layer-includes.py: {makefile}: {m.group(1)} '
                                             'must be literal, on one line')
                        options[m.group(1)] = shlex.split(m.group(2))
        named = [(name, variable) for name, variable in BUILDS if variable in options]
        if not named:
            return [Build('default', [], os.path.join(scratch, 'default'))]
        if len(named) < len(BUILDS):
            missing = ', '.join(v for _, v in BUILDS if v not in options)
            raise SystemExit(f'layer-includes.py: {makefile} gives no {missing}')
        return [Build(name, options[variable], os.path.join(scratch, name)) for name, variable in named]

    def holds(self, path):
        return os.path.commonpath([path, self.root]) == self.root

    def checked(self, path):
        """Whether path (absolute, not resolved) is a file of the checked folders."""
        return self.holds(path) and os.path.relpath(path, self.root).split(os.sep)[0] in self.folders

    def place(self, opened):
        """(kind, path) of a file the compiler opened, by the path it opened; None out of the tree."""
        if opened not in self.places:
            self.places[opened] = self.find_place(opened)
        return self.places[opened]

    def find_place(self, opened):
        path = os.fsdecode(opened)
        real = os.path.realpath(path)
        if real in self.templates:
            return 'file', self.templates[real]
        if not self.holds(real):
            if os.path.isabs(path) and self.holds(os.path.normpath(path)):
                return 'outside', real
            return None
        rel = os.path.relpath(real, self.root)
        return ('file' if os.sep in rel else 'root'), rel

    def rows_of(self, unit, rows):
        """Adds the rows of the includes the unit read."""
        if unit.error:
            rows.add(('error', os.path.relpath(unit.path, self.root), 0, unit.error, '-'))
            return
        for includer, line, written, opened in unit.directives:
            source, target = self.place(includer), self.place(opened)
            if source and source[0] == 'file' and source[1].split(os.sep)[0] in self.folders and target:
                rows.add((target[0], source[1], line, target[1], os.fsdecode(written)))

    def includes(self, pool, builds):
        """Prints the includes of every unit, in every build, once."""
        rows = set()
        # A link to a unit is compiled by its own path, as the build compiles
        # it: a name its file includes is looked up beside the link.
        linked = []
        for f in self.links:
            if self.holds(os.path.realpath(f)):
                linked.append(f)
            else:
                rows.add(('outside', os.path.relpath(f, self.root), 0, os.path.realpath(f), '-'))
        others = [f for f in self.sources if os.path.splitext(f)[1] in UNITS] + linked
        units, alone = [], {}
        for build in builds:
            if build.left_out:
                continue
            for folder in build.generated_folders():
                for template, name in self.templates.items():
                    os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
                    if not os.path.lexists(os.path.join(folder, name)):
                        os.symlink(template, os.path.join(folder, name))
            mine = [(f, c) for f, c in build.commands if self.checked(f) and self.holds(os.path.realpath(f))]
            compiled = {f for f, _ in mine}
            # The flags most units share (the library's) read the files no command compiles.
            shared = collections.Counter((c[0], tuple(c[1]), c[2]) for _, c in mine or build.commands)
            if not shared:
                raise SystemExit(f'layer-includes.py: the {build.name} build compiles nothing')
            (compiler, flags, cwd), _ = shared.most_common(1)[0]
            alone[build.name] = (compiler, list(flags), cwd, True)
            units += [Unit(build.name, f, c, self.root) for f, c in mine]
            units += [Unit(build.name, f, alone[build.name], self.root) for f in others if f not in compiled]
        opened = collections.defaultdict(set)
        for unit in pool.imap_unordered(run_unit, units):
            opened[unit.build] |= unit.opened
            self.rows_of(unit, rows)
        run = {(u.build, u.path) for u in units}
        for unit in pool.imap_unordered(run_unit, [Unit(name, f, command, self.root)
                                                   for name, command in alone.items() for f in self.sources
                                                   if (name, f) not in run and f not in opened[name]]):
            self.rows_of(unit, rows)
        for build in builds:
            if build.left_out:
                print('\t'.join(('left-out', build.name, '0', build.left_out, '-')))
            else:
                options = shlex.join(build.options) or '(its defaults)'
                print('\t'.join(('build', build.name, '0', options, '-')))
        for kind, name, line, target, written in sorted(rows, key=lambda r: (r[1], r[2], r[3])):
            print('\t'.join((kind, name, str(line), target, written)))


def includes(root, folders):
    if shutil.which('cmake') is None:
        sys.stderr.write('layer-includes.py: no cmake on the PATH (scripts/install-deps.sh installs it)\n')
        return 2
    scratch = os.path.realpath(tempfile.mkdtemp(prefix='layer-includes.'))
    try:
        tree = Tree(root, folders)
        builds = tree.builds(scratch)
        for build in builds:
            build.start(tree.root)
        failed = [e for e in (build.finish() for build in builds) if e]
        if failed:
            sys.stderr.write('layer-includes.py: ' + '\nlayer-includes.py: '.join(failed) + '\n')
            return 2
        with multiprocessing.Pool(JOBS) as pool:
            tree.includes(pool, builds)
    finally:
        shutil.rmtree(scratch)
    return 0


def sources(root, folders):
    for folder in folders:
        for dirpath, files, _ in walk(os.path.join(root, folder)):
            if any(is_source(f) for f in files):
                print(os.path.relpath(dirpath, root))
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == 'sources':
        return sources(argv[2], argv[3:])
    if len(argv) >= 3 and argv[1] == 'includes':
        return includes(argv[2], argv[3:])
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
