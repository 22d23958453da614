#!/usr/bin/env python3
"""The includes of the source folders, as the compiler reads them.

Called by check-layers.sh, which judges each include against the folders'
"May use:" lines:

  layer-includes.py sources ROOT DIR...    the folders (the DIRs and below) that hold sources
  layer-includes.py includes ROOT DIR...   every include the compiler reads in the files under the DIRs

A file is a source unless it is documentation, a script or data (by its
extension, or a file holding a NUL byte). No include is read from the text:
g++ preprocesses each source of the DIRs that is a unit (UNITS; a link to one
by the link's own path, as the build compiles it), then each other source that
no unit opened, alone, and all of it once with the flags of each build make
test compiles (CONFIGURATIONS). Its include records (-dI) give every directive
it obeyed, with file, line and the name it looked up; the line marker that
follows a record names the file it opened; its header list (-H) gives every
file it opened, nested under its includer, and the markers must agree with it.
An include that opens nothing names a file the unit read before (include
guards, #pragma once): the first one the compiler's search order finds. A
record that names no such file is text the compiler printed (a raw string
literal over lines), not a directive; such text that names a file read before
counts as an include, so it can add one but hide none. Includer and header belong where their
real paths lie, so no link, "..", neighbour of a link, macro or other spelling
leads anywhere but to the file the compiler read. The include path is the root
and the build's generated folder, which holds the headers made from the
templates NAME.in of the tree (Lib/Version.hpp from Lib/Version.hpp.in).

Each include is one tab-separated line, by file and line:
  file FILE LINE PATH WRITTEN     PATH a file of a folder of the tree
  root FILE LINE PATH WRITTEN     PATH a file directly in the root
  outside FILE LINE PATH WRITTEN  PATH the real path of a file a link in the tree leads out to
                                  (LINE 0: FILE is itself a link to a unit out of the tree)
  error FILE 0 MESSAGE -          the compiler could not read the unit FILE, or its records disagree
FILE and PATH are relative to the root; WRITTEN is the name the compiler
looked up. Includes of files out of the tree by their path (system headers)
are left out, as are those written in files of other folders.
"""
import multiprocessing
import os
import re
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

COMPILER = 'g++'
# The flags of the two builds make test compiles (CMakeLists.txt, Makefile),
# the release build and the sanitizer build: an include inside #if counts
# where one of them reads it.
COMMON = ['-std=c++17', '-DTOLMARA_HAVE_MINISAT=1', '-DTOLMARA_HAVE_CADICAL=1']
CONFIGURATIONS = (
    ['-O3', '-DNDEBUG'],
    ['-g', '-fsanitize=address,undefined', '-fno-omit-frame-pointer', '-DTOLMARA_SYSTEM_ALLOC=1'],
)
JOBS = 4

# Lines of the compiler's output: a line marker (# LINE "FILE" FLAGS; flag 1
# enters FILE, flag 2 returns to it), an include record, a header of -H.
MARKER = re.compile(rb'# (\d+) "((?:[^"\\]|\\.)*)"((?: [1-4])*)$')
RECORD = re.compile(rb'#(include|include_next|import) (?:"([^"]*)"|<([^>]*)>)$')
HEADER = re.compile(rb'(\.+) (.*)$')


def is_source(path):
    extension = os.path.splitext(path)[1]
    if extension in SOURCES:
        return True
    if extension in NOT_SOURCES:
        return False
    with open(path, 'rb') as f:
        return b'\0' not in f.read(8192)


def walk(top):
    """The folders under top with their regular files and their links to files, skipping build
    trees and hidden ones; no link to a folder is followed."""
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.')
                             and not os.path.exists(os.path.join(dirpath, d, 'CMakeCache.txt')))
        files = [os.path.join(dirpath, n) for n in sorted(filenames) if not n.startswith('.')]
        files = [f for f in files if os.path.isfile(f)]
        yield dirpath, [f for f in files if not os.path.islink(f)], [f for f in files if os.path.islink(f)]


_real_paths = {}


def real_path(path):
    """The real path of a path the compiler printed (bytes); kept for every unit of the process."""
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
    """A file open in the compiler's include stack, by its path as opened."""
    def __init__(self, path, main=False, hidden=False, counted=True):
        self.path = path
        self.main = main          # the unit itself
        self.hidden = hidden      # opened by the compiler's prologue: -H does not list it
        self.counted = counted    # a file of the tree or the generated folder: its includes count
        self.found = None         # the index of the include path folder it was found in, if any


class Unit:
    """One run of the compiler over one unit; directives, opened and error are its results."""
    def __init__(self, path, flags, chain):
        self.path = path
        self.flags = flags
        self.chain = chain        # the include path, in order (real paths)
        self.directives = []      # (includer as opened, line, name, file as opened)
        self.opened = set()       # the real paths of the files the unit opened
        self.error = None

    def run(self):
        command = [COMPILER, *self.flags, '-E', '-dI', '-H', '-w', '-fno-diagnostics-show-caret',
                   '-x', 'c++', self.path, '-o', '-']
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if done.returncode != 0:
            messages = [l for l in done.stderr.decode('utf-8', 'replace').splitlines() if ' error: ' in l]
            self.error = messages[0] if messages else f'{COMPILER} exited {done.returncode}'
        elif self.read(done.stdout) != [(len(m.group(1)), m.group(2)) for m in
                                        map(HEADER.match, done.stderr.split(b'\n')) if m]:
            self.error = ('its line markers disagree with the files it opened (-H): '
                          'text printed as one, such as a raw string literal, is taken for one')
        return self

    def read(self, output):
        """Reads the records of the output; returns the files it entered as (depth, path), as -H lists them."""
        items = self.items(output)
        entered = []
        opened, opened_set = [], set()
        stack = [Frame(self.path.encode(), main=True)]
        # The compiler's prologue (working folder, predefined macros, implicit
        # header) ends at the marker that names the unit after <built-in> and
        # <command-line>; output that never ends it is refused.
        prologue, pseudo = True, False
        line, at = 0, 0           # the line of the last marker and its index
        for n, (i, _, _, marker, record) in enumerate(items):
            if marker:
                flags = marker.group(3).split()
                name = unquote(marker.group(2))
                if b'1' in flags:
                    frame = self.entered(output, items, n, name, prologue)
                    if frame is None:
                        return None
                    if not frame.hidden:
                        entered.append((len(stack), name))
                        opened.append(real_path(name))
                        opened_set.add(opened[-1])
                    stack.append(frame)
                elif b'2' in flags:
                    if len(stack) < 2:
                        return None
                    stack.pop()
                elif name in (b'<built-in>', b'<command-line>'):
                    pseudo = True
                elif prologue and pseudo and len(stack) == 1 and name == stack[0].path:
                    prologue = False
                line, at = int(marker.group(1)), i
                continue
            if prologue or not stack[-1].counted:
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
                return unquote(marker.group(2))
        return None

    def entered(self, output, items, n, name, prologue):
        """The frame of the file the marker items[n] enters, with the include path folder it was
        found in; None when no record opened it (past the prologue every file has one)."""
        frame = Frame(name, hidden=prologue,
                      counted=any(real_path(name).startswith(f + os.sep) for f in self.chain))
        k = n - 1
        while k >= 0 and items[k][3] and self.follows(output, items, k + 1):
            k -= 1
        if k < 0 or not items[k][4] or not self.follows(output, items, k + 1):
            return frame if prologue else None
        written = written_name(items[k][4])
        for index, folder in enumerate(self.chain):
            if name == os.path.join(folder.encode(), written):
                frame.found = index
                break
        return frame

    def found_again(self, includer, kind, quoted, written, opened, opened_set):
        """The file an include that opened nothing names: the first the compiler's search finds, if
        the unit opened it before (by its real path, or a #pragma once file of the same contents)."""
        chain = [f.encode() for f in self.chain]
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


class Tree:
    def __init__(self, root, folders, generated):
        self.root = os.path.realpath(root)
        self.folders = folders
        self.generated = generated
        self.sources, self.links = [], []
        for folder in folders:
            for _, files, links in walk(os.path.join(self.root, folder)):
                self.sources += [f for f in files if is_source(f)]
                self.links += [f for f in links if os.path.splitext(f)[1] in UNITS]
        # The generated folder: each template NAME.in of the tree as NAME.
        self.templates = {}
        for f in self.sources:
            if f.endswith('.in'):
                name = os.path.relpath(f, self.root)[:-len('.in')]
                os.makedirs(os.path.dirname(os.path.join(generated, name)), exist_ok=True)
                os.symlink(f, os.path.join(generated, name))
                self.templates[f] = name

    def holds(self, path):
        return os.path.commonpath([path, self.root]) == self.root

    def place(self, opened):
        """(kind, path) of a file the compiler opened, by the path it opened; None out of the tree."""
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

    def includes(self, pool):
        """Prints the includes of every unit, in every configuration, once."""
        chain = [self.root, self.generated]
        rows = set()
        # A link to a unit is compiled by its own path, as the build compiles
        # it: a name its file includes is looked up beside the link.
        linked = []
        for f in self.links:
            if self.holds(os.path.realpath(f)):
                linked.append(f)
            else:
                rows.add(('outside', os.path.relpath(f, self.root), 0, os.path.realpath(f), '-'))
        units = [f for f in self.sources if os.path.splitext(f)[1] in UNITS] + linked
        for configuration in CONFIGURATIONS:
            flags = COMMON + configuration + [f'-I{d}' for d in chain]
            done = list(pool.imap_unordered(run_unit, [Unit(f, flags, chain) for f in units]))
            opened = set().union(*(u.opened for u in done))
            alone = [f for f in self.sources if f not in units and f not in opened]
            done += pool.imap_unordered(run_unit, [Unit(f, flags, chain) for f in alone])
            for unit in done:
                if unit.error:
                    rows.add(('error', os.path.relpath(unit.path, self.root), 0, unit.error, '-'))
                    continue
                for includer, line, written, opened in unit.directives:
                    source, target = self.place(includer), self.place(opened)
                    if (source and source[0] == 'file' and source[1].split(os.sep)[0] in self.folders
                            and target):
                        rows.add((target[0], source[1], line, target[1], os.fsdecode(written)))
        for kind, name, line, target, written in sorted(rows, key=lambda r: (r[1], r[2], r[3])):
            print('\t'.join((kind, name, str(line), target, written)))


def includes(root, folders):
    if shutil.which(COMPILER) is None:
        sys.stderr.write(f'layer-includes.py: no {COMPILER} on the PATH (scripts/install-deps.sh installs it)\n')
        return 2
    generated = tempfile.mkdtemp(prefix='layer-includes.')
    try:
        tree = Tree(root, folders, os.path.realpath(generated))
        with multiprocessing.Pool(JOBS) as pool:
            tree.includes(pool)
    finally:
        shutil.rmtree(generated)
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
