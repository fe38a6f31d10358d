"""Dialog templates of the resource compiler (DIALOG and DIALOGEX statements).

Dialog data (little-endian): style, extended style, x, y, cx, cy (dialog units,
16 bits each), caption, font face (NUL-terminated texts in the code page), font
point size (16 bits), control count (16 bits), then per control: id (32 bits,
signed), class (NUL-terminated: "BUTTON", "EDIT", "STATIC", "COMBOBOX",
"msctls_trackbar32", "msctls_progress32", ...), text (NUL-terminated), style,
extended style, help id (32 bits each; the help id is the optional last number
of a DIALOGEX control, 0 otherwise), x, y, cx, cy (16 bits each).
"""
import struct

WS = {
    'WS_OVERLAPPED': 0, 'WS_POPUP': 0x80000000, 'WS_CHILD': 0x40000000, 'WS_VISIBLE': 0x10000000,
    'WS_DISABLED': 0x08000000, 'WS_CLIPSIBLINGS': 0x04000000, 'WS_CAPTION': 0x00C00000,
    'WS_BORDER': 0x00800000, 'WS_DLGFRAME': 0x00400000, 'WS_VSCROLL': 0x00200000,
    'WS_HSCROLL': 0x00100000, 'WS_SYSMENU': 0x00080000, 'WS_THICKFRAME': 0x00040000,
    'WS_GROUP': 0x00020000, 'WS_TABSTOP': 0x00010000, 'WS_MINIMIZEBOX': 0x00020000,
    'WS_MAXIMIZEBOX': 0x00010000,
    'DS_MODALFRAME': 0x80, 'DS_SETFONT': 0x40, 'DS_3DLOOK': 0x4, 'DS_CENTER': 0x800,
    'DS_FIXEDSYS': 0x8, 'DS_SHELLFONT': 0x48, 'DS_SETFOREGROUND': 0x200,
    'WS_EX_TOOLWINDOW': 0x80, 'WS_EX_TOPMOST': 0x8, 'WS_EX_STATICEDGE': 0x20000,
    'WS_EX_CLIENTEDGE': 0x200,
    'BS_PUSHBUTTON': 0, 'BS_DEFPUSHBUTTON': 1, 'BS_CHECKBOX': 2, 'BS_AUTOCHECKBOX': 3,
    'BS_RADIOBUTTON': 4, 'BS_AUTORADIOBUTTON': 9, 'BS_GROUPBOX': 7, 'BS_BITMAP': 0x80,
    'ES_LEFT': 0, 'ES_CENTER': 1, 'ES_RIGHT': 2, 'ES_AUTOHSCROLL': 0x80, 'ES_READONLY': 0x800,
    'ES_NUMBER': 0x2000,
    'SS_LEFT': 0, 'SS_CENTER': 1, 'SS_RIGHT': 2, 'SS_BITMAP': 0xE, 'SS_CENTERIMAGE': 0x200,
    'SS_SUNKEN': 0x1000,
    'CBS_DROPDOWN': 2, 'CBS_DROPDOWNLIST': 3, 'CBS_OWNERDRAWFIXED': 0x10, 'CBS_HASSTRINGS': 0x200,
    'CBS_SORT': 0x100,
    'TBS_AUTOTICKS': 1, 'TBS_HORZ': 0, 'TBS_BOTH': 8, 'TBS_NOTICKS': 0x10,
    'PBS_SMOOTH': 1,
}
SYMBOLS = dict(WS)
SYMBOLS['IDOK'] = 1
SYMBOLS['IDCANCEL'] = 2
SYMBOLS['IDC_STATIC'] = -1
SYMBOLS['VS_VERSION_INFO'] = 1

# Keyword controls: (class, default style)
KEYWORDS = {
    'LTEXT': ('STATIC', 0x50020000 | 0), 'CTEXT': ('STATIC', 0x50020000 | 1),
    'RTEXT': ('STATIC', 0x50020000 | 2),
    'PUSHBUTTON': ('BUTTON', 0x50010000), 'DEFPUSHBUTTON': ('BUTTON', 0x50010001),
    'GROUPBOX': ('BUTTON', 0x50000007), 'CHECKBOX': ('BUTTON', 0x50010002),
    'AUTOCHECKBOX': ('BUTTON', 0x50010003), 'AUTORADIOBUTTON': ('BUTTON', 0x50010009),
    'RADIOBUTTON': ('BUTTON', 0x50010004),
    'EDITTEXT': ('EDIT', 0x50810000), 'COMBOBOX': ('COMBOBOX', 0x50010001),
}
TEXTLESS = {'EDITTEXT', 'COMBOBOX'}


def style_expr(p):
    """A control style: terms joined by |, each NOT term clearing its bits."""
    set_bits, clear_bits = 0, 0
    while True:
        if p.peek()[0] == 'word' and p.peek()[1].upper() == 'NOT':
            p.next()
            clear_bits |= p.term()
        else:
            set_bits |= p.term()
        if p.peek()[0] == 'sym' and p.peek()[1] == '|':
            p.next()
            continue
        return set_bits, clear_bits


def parse_dialog(p, codec, extended=True):
    x = p.number(); p.comma(); y = p.number(); p.comma()
    cx = p.number(); p.comma(); cy = p.number()
    style, exstyle, caption, font, size = 0x80C80000, 0, '', 'MS Sans Serif', 8
    while p.peek()[0] == 'word' and p.peek()[1].upper() in ('STYLE', 'EXSTYLE', 'CAPTION', 'FONT'):
        key = p.next()[1].upper()
        if key == 'STYLE':
            style = p.number() & 0xFFFFFFFF
        elif key == 'EXSTYLE':
            exstyle = p.number() & 0xFFFFFFFF
        elif key == 'CAPTION':
            caption = p.next()[1]
        else:
            size = p.number(); p.comma(); font = p.next()[1]
            while p.peek()[1] == ',':
                p.next(); p.number()
    controls = []
    p.begin()
    while not p.at_end():
        kw = p.expect_word()
        if kw == 'CONTROL':
            t = p.next()
            text = '#%d' % t[1] if t[0] == 'num' else t[1]  # a picture names its bitmap
            p.comma()
            ident = p.number(); p.comma()
            cls = p.next()[1]; p.comma()
            add, remove = style_expr(p); p.comma()
            cstyle = (0x50000000 | add) & ~remove
        elif kw in KEYWORDS:
            cls, cstyle = KEYWORDS[kw]
            text = ''
            if kw not in TEXTLESS:
                text = p.next()[1]; p.comma()
            ident = p.number(); p.comma()
        else:
            p.i -= 1
            p.fail('unknown control')
        bx = p.number(); p.comma(); by = p.number(); p.comma()
        bw = p.number(); p.comma(); bh = p.number()
        cex, helpid = 0, 0
        if p.peek()[1] == ',':
            p.next()
            if kw == 'CONTROL':
                cex = p.number()  # CONTROL gives its style before the place
                if extended and p.peek()[1] == ',':
                    p.next()
                    helpid = p.number()
            else:
                add, remove = style_expr(p)
                cstyle = (cstyle | add) & ~remove
            if kw != 'CONTROL' and p.peek()[1] == ',':
                p.next()
                cex = p.number()
                if extended and p.peek()[1] == ',':
                    p.next()
                    helpid = p.number()
        controls.append((ident, cls, text, cstyle & 0xFFFFFFFF, cex & 0xFFFFFFFF, helpid & 0xFFFFFFFF,
                         bx, by, bw, bh))
    p.next()
    data = struct.pack('<IIhhhh', style, exstyle, x, y, cx, cy)
    data += caption.encode(codec) + b'\0' + font.encode(codec) + b'\0'
    data += struct.pack('<HH', size, len(controls))
    for ident, cls, text, cstyle, cex, helpid, bx, by, bw, bh in controls:
        data += struct.pack('<i', ident) + cls.encode('ascii') + b'\0' + text.encode(codec) + b'\0'
        data += struct.pack('<IIIhhhh', cstyle, cex, helpid, bx, by, bw, bh)
    return data
