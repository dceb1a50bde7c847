#!/usr/bin/env python3
"""The named-path check on a small tree of its own: what it reads, which
names it recognises, and how placeholders and build outputs are taken."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_named_paths  # noqa: E402

FILES = {
    'client/shell/here.cpp': '// Reads client/shell/here.cpp and its twin client/shell/gone.cpp.\n'
                             'const char* a = "client/in_a_string.cpp";  // strings are code, not words\n'
                             '/* Made from the generated carried_blocks.cpp;\n'
                             '   the layout from app/main_window.layout. */\n',
    'client/shell/main_window.layout.in': '# the layout, read by here.cpp\n',
    'resources/skins/skin-01.skin': '# one of resources/skins/skin-NN.skin, see also resources/skins/*.skin\n',
    'tools/portal/serve.py': '"""Serves tools/portal/page.html and logs to build/test/tools/portal/log.txt."""\n'
                             'NOT_A_DOCSTRING = 1\n'
                             'x = "tools/portal/in_code.py"\n'
                             '# a comment naming tools/portal/gone.py\n',
    'tools/portal/page.html': '<!-- served by tools/portal/serve.py, not tools/portal/other.py -->\n',
    'tools/CMakeLists.txt': '# ${PROJECT_SOURCE_DIR}/tools/portal/serve.py and ${PROJECT_SOURCE_DIR}/tools/gone/\n'
                            '# ${CMAKE_CURRENT_BINARY_DIR}/made_by_the_build.h\n'
                            'set(x tools/not_a_comment.cpp)  # client/{shell,browser}/\n',
    'docs/notes.md': 'See `client/shell/` and `client/shell/here.cpp`, run `tests/<group>/run.sh`,\n'
                     'the log in `build/release/client/gone.log`, '
                     'http://127.0.0.1:18471/docs/gone.md, `~/.cache/pinefort` and `/usr/bin/pinefort`.\n'
                     'Then `docs/gone.md`. The file `pinefort-host-tools.cmake` is written by the build.\n',
    'tests/gtk/run.sh': 'echo "$#"  # started by tests/gtk/run.sh; ${#x} is no comment\n',
    'tests/broken.py': 'def (:\n',
}

EXPECTED = {
    ('client/shell/here.cpp', 1, 'client/shell/gone.cpp'),
    ('client/shell/here.cpp', 3, 'carried_blocks.cpp'),
    ('client/shell/here.cpp', 4, 'app/main_window.layout'),
    ('tools/portal/serve.py', 4, 'tools/portal/gone.py'),
    ('tools/portal/page.html', 1, 'tools/portal/other.py'),
    ('tools/CMakeLists.txt', 1, 'tools/gone/'),
    ('tools/CMakeLists.txt', 3, 'client/{shell,browser}/'),
    ('docs/notes.md', 3, 'docs/gone.md'),
}


class NamedPathsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='named-paths-')
        self.addCleanup(shutil.rmtree, self.root, True)
        for path, text in FILES.items():
            os.makedirs(os.path.join(self.root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(self.root, path), 'w', encoding='utf-8') as f:
                f.write(text)
        os.makedirs(os.path.join(self.root, 'build', 'release'))
        with open(os.path.join(self.root, 'build', 'release', 'stale.md'), 'w') as f:
            f.write('`client/never_looked_at.cpp`\n')

    def test_names_that_are_not_in_the_tree_and_only_those(self):
        missing = check_named_paths.missing_names(self.root)
        broken = [m for m in missing if m[0] == 'tests/broken.py']
        self.assertEqual(len(broken), 1, missing)
        self.assertIn('not readable as Python', broken[0][2])
        self.assertEqual(set(missing) - set(broken), EXPECTED)


if __name__ == '__main__':
    unittest.main()
