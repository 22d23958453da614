#!/usr/bin/env python3
"""The include lines of the source folders, found and resolved as the compiler does.

Called by check-layers.sh, which judges each include against the folders'
"May use:" lines:

  layer-includes.py sources ROOT DIR...    the folders (the DIRs and below) that hold sources
  layer-includes.py includes ROOT DIR...   every include of every file under the DIRs

A file is a source unless it is documentation, a script or data (by its
extension, or a file holding a NUL byte); the compiler reads those only when a
source includes them, and so does this reader: an included file is read
whatever its name. Comments are removed and split lines joined before the
directives are read, as the preprocessor does, so an include after a comment
or split over lines is seen. A quoted name is looked up in the including
file's folder, then on the include path; a name in angle brackets on the
include path only. The include path is the root and the build's generated
folder, which holds the headers made from the templates NAME.in of the tree
(Lib/Version.hpp from Lib/Version.hpp.in). Paths are resolved through ".."
and symbolic links to the file they reach. A name found nowhere, or out of
the tree by its path as written, is a system header and left out; one that a
link in the tree leads out of it is reported.

Each include is one tab-separated line, by file and line:
  file FILE LINE PATH WRITTEN     PATH a file of a folder of the tree
  root FILE LINE PATH WRITTEN     PATH a file directly in the root
  outside FILE LINE PATH WRITTEN  PATH the real path of a file out of the tree
  macro FILE LINE TEXT -          the directive names a macro, not a header
FILE and PATH are relative to the root; WRITTEN is the name as written.
"""
import bisect
import os
import re
import sys

# Sources by their extension; documentation, scripts and data, which no
# compiler reads unless they are included. Any other file is read when it is text.
SOURCES = {'.cpp', '.hpp', '.h', '.inc', '.in', '.cc', '.hh', '.cxx', '.hxx', '.c'}
NOT_SOURCES = {'.md', '.py', '.sh', '.cmake', '.json', '.txt', '.csv', '.tsv', '.gz', '.p', '.ax'}

SPLICE = re.compile(r'\\[ \t]*\r?\n')
# Comments and literals. A comment becomes a space and a raw string (it may
# span lines) "", the other literals stay: a comment marker inside one opens no
# comment. A single quote after a word character is a digit separator (1'000).
PIECES = re.compile(r'''(?=[/"'RuUL])(?:
    (?P<block>/\*.*?(?:\*/|\Z))
  | (?P<line>//[^\n]*)
  | (?P<raw>(?<!\w)(?:u8|[uUL])?R"(?P<delim>[^()\\\s]{0,16})\(.*?(?:\)(?P=delim)"|\Z))
  | "(?:\\.|[^"\\\n])*"?
  | (?<!\w)'(?:\\.|[^'\\\n])*'?
)''', re.DOTALL | re.VERBOSE)
# A directive's "#" may be spelt as the digraph "%:".
DIRECTIVE = re.compile(r'[ \t\f\v]*(?:#|%:)[ \t\f\v]*(?:include|include_next|import)(?!\w)[ \t\f\v]*(.*)')


def is_source(path):
    extension = os.path.splitext(path)[1]
    if extension in SOURCES:
        return True
    if extension in NOT_SOURCES:
        return False
    with open(path, 'rb') as f:
        return b'\0' not in f.read(8192)


def walk(top):
    """The regular files under top (no links), and its directories, skipping build trees and hidden ones."""
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.')
                             and not os.path.exists(os.path.join(dirpath, d, 'CMakeCache.txt')))
        files = [os.path.join(dirpath, n) for n in sorted(filenames) if not n.startswith('.')]
        yield dirpath, [f for f in files if os.path.isfile(f) and not os.path.islink(f)]


def directives(text):
    """(line, rest of the directive) for each include directive of a file's text."""
    # Lines joined at a backslash: the offsets of the joins in the joined text.
    joins = []
    removed = 0
    def join(m):
        nonlocal removed
        joins.append(m.start() - removed)
        removed += len(m.group())
        return ''
    text = SPLICE.sub(join, text)
    # Comments and raw strings replaced: (offset in the clean text, in the
    # joined text) after each, to map a directive back to its line.
    shifts = [(0, 0)]
    def hide(m):
        if m.group('block') or m.group('line'):
            piece = ' '
        elif m.group('raw'):
            piece = '""'
        else:
            return m.group()
        shifts.append((m.start() - shifts[-1][1] + shifts[-1][0] + len(piece), m.end()))
        return piece
    clean = PIECES.sub(hide, text)
    clean_offsets = [c for c, _ in shifts]
    found = []
    offset = 0
    for logical in clean.split('\n'):
        if '#' in logical or '%:' in logical:
            d = DIRECTIVE.match(logical)
            if d:
                at = offset + len(logical) - len(logical.lstrip())
                c, j = shifts[bisect.bisect_right(clean_offsets, at) - 1]
                at = at - c + j
                found.append((text.count('\n', 0, at) + bisect.bisect_right(joins, at) + 1,
                              d.group(1).rstrip()))
        offset += len(logical) + 1
    return found


class Tree:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.known = {}   # (first folder searched, their count, name) -> what place gives

    def holds(self, path):
        return os.path.commonpath([path, self.root]) == self.root

    def lookup(self, name, dirs):
        """The first existing file dirs/name, as (path as found, whether generated), or None."""
        for d in dirs:
            candidate = os.path.join(d, name)
            if os.path.isfile(candidate):
                return candidate, False
        # The generated folder, last on the include path, mirrors the root.
        template = os.path.join(self.root, name + '.in')
        if os.path.isfile(template):
            return template, True
        return None

    def resolve(self, including, rest):
        """(kind, path, written) for the directive text rest of file including; None for a system header."""
        if rest.startswith('"'):
            end = rest.find('"', 1)
            name = rest[1:end] if end > 0 else rest[1:]
            dirs = [os.path.dirname(including), self.root]
        elif rest.startswith('<'):
            end = rest.find('>', 1)
            name = rest[1:end] if end > 0 else rest[1:]
            dirs = [self.root]
        else:
            return 'macro', rest or '(nothing)', '-'
        if not name:
            return 'macro', rest, '-'
        key = (dirs[0], len(dirs), name)
        if key not in self.known:
            self.known[key] = self.place(name, dirs)
        return self.known[key]

    def place(self, name, dirs):
        found = self.lookup(name, dirs)
        if found is None:
            return None
        path, generated = found
        if not self.holds(os.path.normpath(path)):
            return None     # a header named by its place out of the tree
        real = os.path.realpath(path)
        if not self.holds(real):
            return 'outside', real, name
        rel = os.path.relpath(real, self.root)
        if generated:
            rel = rel[:-len('.in')]
        if os.sep not in rel:
            return 'root', rel, name
        return 'file', rel, name


def read(path):
    with open(path, 'rb') as f:
        return f.read().decode('utf-8', 'replace')


def includes(root, folders):
    tree = Tree(root)
    # Paths under the real root: a walk follows no link, so each is the file's real path.
    queue = [f for folder in folders for _, files in walk(os.path.join(tree.root, folder))
             for f in files if is_source(f)]
    checked = tuple(os.path.join(tree.root, f) + os.sep for f in folders)
    scanned = set()
    out = []
    while queue:
        path = queue.pop()
        if path in scanned:
            continue
        scanned.add(path)
        name = os.path.relpath(path, tree.root)
        for line, rest in directives(read(path)):
            hit = tree.resolve(path, rest)
            if hit is None:
                continue
            kind, target, written = hit
            out.append((name, line, kind, target, written))
            # A file of a checked folder is read when it is included, whatever its name.
            full = os.path.join(tree.root, target)
            if kind == 'file' and full.startswith(checked) and os.path.isfile(full):
                queue.append(full)
    out.sort(key=lambda r: (r[0], r[1]))
    for name, line, kind, target, written in out:
        print('\t'.join((kind, name, str(line), target, written)))


def sources(root, folders):
    for folder in folders:
        for dirpath, files in walk(os.path.join(root, folder)):
            if any(is_source(f) for f in files):
                print(os.path.relpath(dirpath, root))


def main(argv):
    if len(argv) >= 3 and argv[1] == 'sources':
        sources(argv[2], argv[3:])
    elif len(argv) >= 3 and argv[1] == 'includes':
        includes(argv[2], argv[3:])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
