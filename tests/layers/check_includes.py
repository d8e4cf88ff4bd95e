#!/usr/bin/env python3
"""Checks the layers from the #include lines of the source tree.

Usage: check_includes.py ROOT. Prints one line per offence, naming the file,
the line and the include, and exits 1 when there is any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
WINDOW = re.compile(r'^class\s+\w+\s*(?:final\s*)?:\s*public\s+(?:Form::)?FormWindow\b', re.M)
SOURCES = ('.h', '.hpp', '.cpp')
FOREIGN = ('Q', 'CLI/', 'nlohmann/', 'pybind11/', 'Python.h')

# The layers of the core, each with the folders it may include.
CORE_LAYERS = {
    'core/numerics/': ('core/numerics/',),
    'core/eos/': ('core/numerics/', 'core/eos/'),
    'core/properties/': ('core/numerics/', 'core/eos/', 'core/properties/'),
    'core/text/': ('core/numerics/', 'core/eos/', 'core/properties/', 'core/text/', 'core/io/'),
    'core/io/': ('core/io/',),
}
# Headers that only make words of numbers: none of them in the layers that
# return numbers and enums.
TEXT_HEADERS = ('string', 'sstream', 'ostream', 'iostream', 'format')
FRONT_ENDS = ('cli/', 'forms/', 'python/')


def includes(path):
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1) == '<', m.group(2)


def main(root):
    root = pathlib.Path(root)
    files = sorted(p for p in root.rglob('*') if p.suffix in SOURCES and p.is_file()
                   and not any(part.startswith('build') or part.startswith('.') for part in p.relative_to(root).parts))
    rel = {p: p.relative_to(root).as_posix() for p in files}

    # Window headers: they declare a window, or only forward to a header that does.
    windows = {rel[p] for p in files if p.suffix == '.h' and WINDOW.search(p.read_text(encoding='utf-8'))}
    forwards = {}  # forwarding header: the window header it forwards to
    for p in files:
        name = rel[p]
        if p.suffix == '.h' and name.startswith('forms/') and name not in windows:
            own = [inc for _, system, inc in includes(p) if not system]
            body = [l for l in p.read_text(encoding='utf-8').splitlines()
                    if l.strip() and not l.startswith(('//', '#'))]
            if len(own) == 1 and own[0] in windows and not body:
                windows.add(name)
                forwards[name] = own[0]

    offences = []

    def offence(name, number, inc, rule):
        offences.append(f'{name}:{number}: #include {inc}: {rule}')

    for p in files:
        name = rel[p]
        layer = next((l for l in CORE_LAYERS if name.startswith(l)), None)
        stem = name.rsplit('.', 1)[0]
        for number, system, inc in includes(p):
            shown = f'<{inc}>' if system else f'"{inc}"'
            if name.startswith('core/'):
                if system and inc.startswith(FOREIGN):
                    offence(name, number, shown, 'nothing under core/ includes Qt, CLI11, nlohmann-json or pybind11')
                if layer in ('core/numerics/', 'core/eos/', 'core/properties/') and system and inc in TEXT_HEADERS:
                    offence(name, number, shown, f'{layer} returns numbers and enums, never text')
                if layer and not system and inc.startswith('core/') and not inc.startswith(CORE_LAYERS[layer]):
                    offence(name, number, shown, f'{layer} includes only the layers below it: '
                            + ', '.join(CORE_LAYERS[layer]))
            if not system and inc.startswith('core/eos/detail/') and not name.startswith(('core/eos/', 'tests/core/')):
                offence(name, number, shown, 'core/eos/detail/ is included only by core/eos/ and its tests')
            if not system and inc.startswith('core/io/') and not name.startswith(
                    ('core/text/', 'core/io/', 'forms/', 'cli/', 'app/', 'tests/', 'fuzz/', 'bench/')):
                offence(name, number, shown, 'core/io/ is included only by core/text/, forms/, cli/ and app/')
            front = next((f for f in FRONT_ENDS if name.startswith(f)), None)
            if front and not system and inc.startswith(FRONT_ENDS) and not inc.startswith(front):
                offence(name, number, shown, 'cli/, forms/ and python/ never include each other')
            if name.startswith('forms/kit/') and not system and inc.startswith('forms/') \
                    and not inc.startswith('forms/kit/'):
                offence(name, number, shown, 'forms/kit/ includes no window and no MenuBar1')
            if name.startswith('forms/') and not name.startswith('forms/kit/') and not system \
                    and inc in windows and inc.rsplit('.', 1)[0] != stem and forwards.get(name) != inc \
                    and not stem.endswith('WindowRegistry'):
                offence(name, number, shown, 'a window includes no other window (the window registry connects them)')

    for line in offences:
        print(line)
    print(f'{len(files)} files read, {len(offences)} offences', file=sys.stderr)
    return 1 if offences else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else '.'))
