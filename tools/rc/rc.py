#!/usr/bin/env python3
"""Resource compiler: a subset of the resource-script syntax, written in UTF-8,
into the module resource section that the Win32 stand-in reads.

Understood statements:
  STRINGTABLE BEGIN <id> "<text>" ... END
  <id> VERSIONINFO <fixed fields> BEGIN BLOCK "StringFileInfo" ... END
  <id> BITMAP "<file>"
  <id> DIALOGEX|DIALOG <x>, <y>, <cx>, <cy> <options> BEGIN <controls> END
Texts are converted to the build's code page; $(NAME) is replaced by -D NAME=VALUE.

Section layout (little-endian): "KVRS", entry count, entries {type, id, offset,
size}, then the data. String data is the text without terminator. Version data
is {total size, VS_FIXEDFILEINFO, translation count, translations, string count,
{block code, key NUL, value NUL}...}. Dialog data is described in dialogs.py.
"""
import argparse
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dialogs  # noqa: E402

RT_BITMAP, RT_DIALOG, RT_STRING, RT_VERSION = 2, 5, 6, 16

TOKEN = re.compile(r'\s*(?:(//[^\n]*|/\*.*?\*/)|("(?:[^"]|"")*")|([A-Za-z_][A-Za-z0-9_]*)|'
                   r'(0[xX][0-9A-Fa-f]+L?|-?[0-9]+L?)|([,|{}()+\-~]))', re.S)


class RcError(Exception):
    pass


def unquote(tok):
    body = tok[1:-1].replace('""', '"')
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == '\\' and i + 1 < len(body):
            n = body[i + 1]
            out.append({'n': '\n', 't': '\t', 'r': '\r', '\\': '\\', '"': '"', '0': '\0'}.get(n, '\\' + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def tokenize(text, path):
    pos, toks, line = 0, [], 1
    while pos < len(text):
        if text[pos:].strip() == '':
            break
        m = TOKEN.match(text, pos)
        if not m:
            raise RcError(f'{path}:{line}: cannot read "{text[pos:pos + 20].strip()}"')
        line += text.count('\n', pos, m.end())
        pos = m.end()
        if m.group(1):
            continue
        if m.group(2):
            toks.append(('str', unquote(m.group(2)), line))
        elif m.group(3):
            toks.append(('word', m.group(3), line))
        elif m.group(4):
            toks.append(('num', int(m.group(4).rstrip('L'), 0), line))
        else:
            toks.append(('sym', m.group(5), line))
    return toks


class Parser:
    def __init__(self, toks, path, symbols):
        self.toks, self.i, self.path, self.symbols = toks, 0, path, symbols

    def peek(self, k=0):
        return self.toks[self.i + k] if self.i + k < len(self.toks) else ('eof', None, -1)

    def next(self):
        t = self.peek()
        self.i += 1
        return t

    def fail(self, what):
        t = self.peek()
        raise RcError(f'{self.path}:{t[2]}: {what} (found {t[1]!r})')

    def expect_word(self, *words):
        t = self.next()
        if t[0] != 'word' or (words and t[1].upper() not in words):
            self.i -= 1
            self.fail('expected ' + '/'.join(words))
        return t[1].upper()

    def number(self):
        """A constant expression of numbers, symbols, | + - ~ and parentheses."""
        value = self.term()
        while self.peek()[0] == 'sym' and self.peek()[1] in '|+-':
            op = self.next()[1]
            rhs = self.term()
            value = value | rhs if op == '|' else value + rhs if op == '+' else value - rhs
        return value

    def term(self):
        t = self.next()
        if t[0] == 'num':
            return t[1]
        if t[0] == 'sym' and t[1] == '~':
            return ~self.term()
        if t[0] == 'sym' and t[1] == '-':
            return -self.term()
        if t[0] == 'sym' and t[1] == '(':
            v = self.number()
            if self.next()[1] != ')':
                self.fail('expected )')
            return v
        if t[0] == 'word' and t[1].upper() == 'NOT':
            return ~self.term()
        if t[0] == 'word' and t[1] in self.symbols:
            return self.symbols[t[1]]
        self.i -= 1
        self.fail('expected a number')

    def comma(self):
        if self.peek() == ('sym', ',', self.peek()[2]):
            self.next()

    def begin(self):
        t = self.next()
        if not ((t[0] == 'word' and t[1].upper() == 'BEGIN') or (t[0] == 'sym' and t[1] == '{')):
            self.i -= 1
            self.fail('expected BEGIN')

    def at_end(self):
        t = self.peek()
        return (t[0] == 'word' and t[1].upper() == 'END') or (t[0] == 'sym' and t[1] == '}')


def parse_stringtable(p, out):
    p.begin()
    while not p.at_end():
        ident = p.number()
        p.comma()
        t = p.next()
        if t[0] != 'str':
            p.i -= 1
            p.fail('expected a string')
        if ident in out['strings']:
            raise RcError(f'{p.path}:{t[2]}: string {ident} defined twice')
        out['strings'][ident] = t[1]
    p.next()


def parse_versioninfo(p, ident, out):
    fixed = {'FILEVERSION': (0, 0, 0, 0), 'PRODUCTVERSION': (0, 0, 0, 0), 'FILEFLAGSMASK': 0,
             'FILEFLAGS': 0, 'FILEOS': 4, 'FILETYPE': 2, 'FILESUBTYPE': 0}
    while p.peek()[0] == 'word' and p.peek()[1].upper() in fixed:
        key = p.next()[1].upper()
        if key in ('FILEVERSION', 'PRODUCTVERSION'):
            parts = [p.number()]
            while p.peek()[1] == ',':
                p.next()
                parts.append(p.number())
            fixed[key] = tuple(parts + [0] * (4 - len(parts)))[:4]
        else:
            fixed[key] = p.number()
    strings, translations = [], []
    p.begin()
    while not p.at_end():
        p.expect_word('BLOCK')
        kind = p.next()[1]
        p.begin()
        if kind == 'StringFileInfo':
            while not p.at_end():
                p.expect_word('BLOCK')
                code = int(p.next()[1], 16)
                p.begin()
                while not p.at_end():
                    p.expect_word('VALUE')
                    key = p.next()[1]
                    p.comma()
                    value = p.next()[1]
                    strings.append((code, key, value))
                p.next()
        elif kind == 'VarFileInfo':
            while not p.at_end():
                p.expect_word('VALUE')
                p.next()  # "Translation"
                p.comma()
                while True:
                    lang = p.number()
                    p.comma()
                    cp = p.number()
                    translations.append(lang | (cp << 16))
                    if p.peek()[1] != ',':
                        break
                    p.next()
            pass
        else:
            p.fail('unknown version block')
        p.next()
    p.next()
    out['version'][ident] = (fixed, translations, strings)


def version_data(version, codec):
    fixed, translations, strings = version
    fv, pv = fixed['FILEVERSION'], fixed['PRODUCTVERSION']
    body = struct.pack('<13I', 0xFEEF04BD, 0x00010000, fv[0] << 16 | fv[1], fv[2] << 16 | fv[3],
                       pv[0] << 16 | pv[1], pv[2] << 16 | pv[3], fixed['FILEFLAGSMASK'],
                       fixed['FILEFLAGS'], fixed['FILEOS'], fixed['FILETYPE'], fixed['FILESUBTYPE'], 0, 0)
    body += struct.pack('<I', len(translations)) + b''.join(struct.pack('<I', t) for t in translations)
    body += struct.pack('<I', len(strings))
    for code, key, value in strings:
        body += struct.pack('<I', code) + key.encode(codec) + b'\0' + value.encode(codec) + b'\0'
    return struct.pack('<I', len(body) + 4) + body


def substitute(text, defines, path):
    def repl(m):
        if m.group(1) not in defines:
            raise RcError(f'{path}: $({m.group(1)}) is not defined')
        return defines[m.group(1)]
    return re.sub(r'\$\(([A-Za-z_][A-Za-z0-9_]*)\)', repl, text)


def compile_files(paths, defines, codec):
    out = {'strings': {}, 'version': {}, 'bitmaps': {}, 'dialogs': {}}
    symbols = dict(dialogs.SYMBOLS)
    for path in paths:
        with open(path, encoding='utf-8') as f:
            text = substitute(f.read(), defines, path)
        p = Parser(tokenize(text, path), path, symbols)
        while p.peek()[0] != 'eof':
            t = p.peek()
            if t[0] == 'word' and t[1].upper() == 'STRINGTABLE':
                p.next()
                parse_stringtable(p, out)
                continue
            if t[0] == 'word' and t[1] == 'define':
                p.next()
                name = p.next()[1]
                symbols[name] = p.number()
                continue
            ident = p.number()
            kind = p.expect_word('VERSIONINFO', 'BITMAP', 'DIALOGEX', 'DIALOG')
            if kind == 'VERSIONINFO':
                parse_versioninfo(p, ident, out)
            elif kind == 'BITMAP':
                name = p.next()[1]
                with open(os.path.join(os.path.dirname(path), name), 'rb') as b:
                    out['bitmaps'][ident] = b.read()
            else:
                out['dialogs'][ident] = dialogs.parse_dialog(p, codec, kind == 'DIALOGEX')
    return out


def section(res, codec):
    entries = []
    for ident, text in sorted(res['strings'].items()):
        entries.append((RT_STRING, ident, text.encode(codec)))
    for ident, version in sorted(res["version"].items()):
        entries.append((RT_VERSION, ident, version_data(version, codec)))
    for ident, data in sorted(res['bitmaps'].items()):
        entries.append((RT_BITMAP, ident, data))
    for ident, data in sorted(res['dialogs'].items()):
        entries.append((RT_DIALOG, ident, data))
    head = b'KVRS' + struct.pack('<I', len(entries))
    offset = len(head) + 16 * len(entries)
    table, blob = b'', b''
    for kind, ident, data in entries:
        table += struct.pack('<4I', kind, ident, offset + len(blob), len(data))
        blob += data
        blob += b'\0' * (-len(blob) % 4)
    return head + table + blob


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('-o', '--output', required=True)
    ap.add_argument('-c', '--codepage', required=True, help='e.g. cp1252, cp949, cp950')
    ap.add_argument('-D', '--define', action='append', default=[])
    ap.add_argument('inputs', nargs='+')
    args = ap.parse_args()
    defines = dict(d.split('=', 1) for d in args.define)
    try:
        res = compile_files(args.inputs, defines, args.codepage)
        data = section(res, args.codepage)
    except (RcError, UnicodeEncodeError, OSError) as e:
        print(f'rc: {e}', file=sys.stderr)
        return 1
    tmp = args.output + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, args.output)
    return 0


if __name__ == '__main__':
    sys.exit(main())
