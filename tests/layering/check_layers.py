#!/usr/bin/env python3
"""Checks that the source tree's dependencies run one way.

Every #include of a project header is matched against the rules below: the
window-free cores include no platform header and nothing above them, the
skinning library knows nothing of the client, and of the client's subsystems
only the shell, at the top, may use the other two. Prints each breach and
exits 1 when there is one.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SOURCES = ('base', 'client', 'skinkit', 'tools')
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
PLATFORM = re.compile(r'^(windows\.h|win\w*\.h|ole\w*\.h|commctrl\.h|shellapi\.h|gtk/|gdk/|glib|webkit2/|cairo|pango)')


def folder_of(path):
    parts = path.split(os.sep)
    platform = next((p for p in parts if p in ('win32', 'gtk', 'core')), None)
    return parts, platform


def breaches(path, included):
    parts, kind = folder_of(path)
    top = parts[0]
    subsystem = parts[1] if top == 'client' and len(parts) > 1 else None
    if kind == 'core' or (top == 'base' and 'win32' not in parts):
        if PLATFORM.match(included):
            yield 'a window-free core includes the platform header <%s>' % included
        if re.match(r'(\w+/)?(win32|gtk)/', included):
            yield 'a window-free core includes platform code "%s"' % included
    if kind == 'win32' and re.match(r'\w+/gtk/', included):
        yield 'Win32 code includes GTK code "%s"' % included
    if kind == 'gtk' and re.match(r'\w+/win32/', included):
        yield 'GTK code includes Win32 code "%s"' % included
    if top in ('base', 'skinkit', 'tools') or subsystem in ('browser', 'skinning'):
        for upper in ('shell/', 'layoutc/', 'skinc/'):
            if included.startswith(upper) and not (top == 'tools'):
                yield 'includes "%s" from a layer above' % included
    if top == 'skinkit' and re.match(r'(browser|skinning)/', included):
        yield 'the skinning library includes the client\'s "%s"' % included
    if subsystem == 'browser' and included.startswith('skinning/'):
        yield 'the browser pane includes the skinning subsystem\'s "%s"' % included
    if subsystem == 'skinning' and included.startswith('browser/'):
        yield 'the skinning subsystem includes the browser pane\'s "%s"' % included
    if top == 'base' and re.match(r'(shell|browser|skinning|skinkit)/', included):
        yield 'base includes "%s"' % included


def main():
    failures = 0
    for top in SOURCES:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith(('.h', '.cpp', '.c', '.S')):
                    continue
                full = os.path.join(folder, name)
                relative = os.path.relpath(full, ROOT)
                with open(full, encoding='utf-8') as source:
                    for included in INCLUDE.findall(source.read()):
                        for breach in breaches(relative, included):
                            print('%s: %s' % (relative, breach))
                            failures += 1
    print('%d breach(es) of the layering' % failures if failures else 'layering: dependencies run one way')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
