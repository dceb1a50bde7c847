#!/usr/bin/env python3
"""Checks that every repository path the prose names exists.

Read: every Markdown file, and the comments of the source files (C and C++,
assembly, Python with its docstrings, shell, CMake, NSIS, XML, and the
repository's own description formats that use '#'). Two kinds of name are
recognised in them:

- a path that starts with one of the repository's top-level folders
  (`client/shell/gtk/main.cpp`, `tests/gtk/`), which must exist as written,
  relative to the root;
- a file name or relative path ending in a source file's extension
  (`carried_blocks.S`, `gtk/main_window.h`), which must be the end of some
  repository file's path.

A name that is part of a longer path (`build/test/client/...`,
`${CMAKE_CURRENT_BINARY_DIR}/x.h`, an address) is a build output or not ours
and is not checked. Placeholders stand for any text: `<pid>`, a run of
capital Ns (`skin-NN.skin`), `*`, `${var}`; `{a,b}` names both. Files that
git ignores (the build's outputs under build/) are never read. Prints each name that is missing,
with where it was named, and exits 1 when there is one.
"""
import ast
import fnmatch
import glob
import io
import os
import re
import subprocess
import sys
import tokenize

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SKIPPED_FOLDERS = {'.git', 'build', '__pycache__'}

# Extensions of files we write ourselves; a name ending in one of them is
# taken for a file of the repository.
SOURCE_EXTENSIONS = ('.h', '.cpp', '.c', '.S', '.py', '.sh', '.cmake', '.md', '.in', '.layout', '.skin',
                     '.icon', '.nsi', '.def', '.manifest', '.html', '.desktop', '.xml')
# Variables that stand for the repository's root at the start of a path.
ROOT_VARIABLES = ('${PROJECT_SOURCE_DIR}/', '${CMAKE_SOURCE_DIR}/', '$root/', '${root}/')
# Generated files the prose may name by their file name alone; each is made by
# the build, in the build folder.
GENERATED_NAMES = {
    'pinefort-host-tools.cmake',  # the host stage's exported tools (tools/CMakeLists.txt)
    'org.pinefort.Pinefort.desktop',  # the desktop entry, from packaging/debian/pinefort.desktop.in
    '<id>.desktop',  # the same, named by its application id (cmake/pinefort-gtk.cmake)
}

PATH_CHARS = r'(?:[A-Za-z0-9_.\-*+~]|<[^<>\s/]*>|\$\{?[A-Za-z_][A-Za-z0-9_]*\}?|\{[A-Za-z0-9_.,\-]*\}|/)'
# Not preceded by anything that would make it the tail of a longer path, a
# variable, an option or an address.
NAME = re.compile(r'(?<![A-Za-z0-9_.\-/$}{~:@\\])' + PATH_CHARS + '+', re.ASCII)
TRAILING = '.,:;)\'"`!?'


def repository_files(root):
    """The files git would take (tracked or not ignored); every file but the
    build's when the tree is no git checkout."""
    try:
        listed = subprocess.run(['git', '-C', root, 'ls-files', '-z', '--cached', '--others', '--exclude-standard'],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        if os.path.realpath(root) == os.path.realpath(git_top(root)):
            return sorted({f for f in listed.decode('utf-8').split('\0') if f and os.path.isfile(os.path.join(root, f))})
    except (OSError, subprocess.CalledProcessError):
        pass
    return list(walked_files(root))


def git_top(root):
    return subprocess.run(['git', '-C', root, 'rev-parse', '--show-toplevel'], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, check=True).stdout.decode('utf-8').strip()


def walked_files(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in SKIPPED_FOLDERS)
        for name in sorted(files):
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def top_level_folders(root):
    return sorted(name for name in os.listdir(root)
                  if os.path.isdir(os.path.join(root, name)) and name not in SKIPPED_FOLDERS)


# ---- comments of each kind of file, as (line number, text) ----

C_LIKE = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)
XML_COMMENT = re.compile(r'<!--.*?-->', re.S)


def line_of(text, offset):
    return text.count('\n', 0, offset) + 1


def c_comments(text):
    for m in C_LIKE.finditer(text):
        if m.group().startswith(('//', '/*')):
            yield line_of(text, m.start()), m.group()


def xml_comments(text):
    for m in XML_COMMENT.finditer(text):
        yield line_of(text, m.start()), m.group()


def marked_comments(text, markers):
    """Line comments that start at a line's beginning or after white space."""
    pattern = re.compile(r'(?:^|(?<=\s))(?:%s)[^\n]*' % '|'.join(re.escape(m) for m in markers), re.M)
    for m in pattern.finditer(text):
        yield line_of(text, m.start()), m.group()


def python_comments(text):
    try:
        for token in tokenize.generate_tokens(io.StringIO(text).readline):
            if token.type == tokenize.COMMENT:
                yield token.start[0], token.string
        tree = ast.parse(text)
    except (SyntaxError, tokenize.TokenError) as error:
        raise ValueError('not readable as Python (%s)' % error)
    for node in ast.walk(tree):
        if isinstance(node, (ast.Module, ast.ClassDef, ast.FunctionDef, ast.AsyncFunctionDef)):
            body = node.body
            if body and isinstance(body[0], ast.Expr) and isinstance(body[0].value, ast.Constant) \
                    and isinstance(body[0].value.value, str):
                yield body[0].lineno, body[0].value.value


def whole_text(text):
    yield 1, text


def reader_for(path):
    name = os.path.basename(path)
    if name.endswith('.md'):
        return whole_text
    if name.endswith(('.h', '.cpp', '.c', '.S', '.rc.in')):
        return c_comments
    if name.endswith('.py'):
        return python_comments
    if name.endswith(('.xml', '.xml.in', '.manifest', '.html')):
        return xml_comments
    if name.endswith('.nsi'):
        return lambda text: marked_comments(text, (';', '#'))
    if name.endswith('.def'):
        return lambda text: marked_comments(text, (';',))
    if name == 'CMakeLists.txt' or name.endswith(('.cmake', '.sh', '.layout.in', '.skin', '.icon', '.desktop.in')) \
            or path in ('.ci/run', '.gitignore'):
        return lambda text: marked_comments(text, ('#',))
    return None


# ---- names and whether they exist ----

def expand_braces(name):
    m = re.search(r'\{([^{}]*)\}', name)
    if not m:
        return [name]
    return [expanded for choice in m.group(1).split(',')
            for expanded in expand_braces(name[:m.start()] + choice + name[m.end():])]


def as_pattern(name):
    """The name as a glob pattern: placeholders become '*'."""
    name = re.sub(r'<[^<>]*>|\$\{[A-Za-z0-9_]*\}', '*', name)
    name = re.sub(r'(?<![A-Za-z])N+(?![A-Za-z])', '*', name)
    return re.sub(r'\*+', '*', name)


def named_paths(text, tops):
    """Yields (offset, name, rooted) for each name in `text`; rooted names start with a top folder."""
    for m in NAME.finditer(text):
        name = m.group().rstrip(TRAILING)
        for variable in ROOT_VARIABLES:
            if name.startswith(variable):
                name = name[len(variable):]
        if name.startswith('$'):
            continue  # under a folder that only the build knows
        if '/' in name and name.split('/', 1)[0] in tops:
            yield m.start(), name, True
        elif name.endswith(SOURCE_EXTENSIONS) and not name.startswith(('/', '~')) \
                and re.search(r'[A-Za-z0-9]', os.path.basename(name).split('.')[0] or '') \
                and not name.startswith('.'):
            yield m.start(), name, False


def rooted_exists(root, name):
    for expanded in expand_braces(name):
        pattern = as_pattern(expanded.rstrip('/'))
        if not glob.glob(os.path.join(glob.escape(root), pattern)):
            return False
    return True


def tail_exists(name, files):
    for expanded in expand_braces(name):
        if os.path.basename(expanded) in GENERATED_NAMES:
            continue
        pattern = as_pattern(expanded)
        if not any(fnmatch.fnmatchcase(f, pattern) or fnmatch.fnmatchcase(f, '*/' + pattern) for f in files):
            return False
    return True


def missing_names(root):
    """Each name that is missing, as (file, line, name)."""
    tops = set(top_level_folders(root))
    files = repository_files(root)
    missing = []
    for path in files:
        read = reader_for(path)
        if read is None:
            continue
        # Names are ASCII: a file in another encoding still shows them.
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        try:
            comments = list(read(text))
        except ValueError as error:
            missing.append((path, 0, str(error)))
            continue
        for first_line, comment in comments:
            for offset, name, rooted in named_paths(comment, tops):
                exists = rooted_exists(root, name) if rooted else tail_exists(name, files)
                if not exists:
                    missing.append((path, first_line + comment.count('\n', 0, offset), name))
    return missing


def main():
    missing = missing_names(ROOT)
    for path, line, name in missing:
        print('%s:%d: names %s, which is not in the repository' % (path, line, name))
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
