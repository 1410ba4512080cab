#!/usr/bin/env python3
"""Writes the seed corpora of the fuzzers into fuzz/corpus/ (run from
anywhere; the files are checked in). The byte layout follows the readers
in key_decoder_fuzzer.cpp and renderer_fuzzer.cpp."""
import hashlib
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

# --- key decoder: options byte, then chunks of (length - 1, quiet, bytes) ---
QUIET_NONE, QUIET_SHORT, QUIET_END = 0, 200, 224  # 0 ms, 44 ms, 50 ms


# Options byte: 1 a cursor report is expected; 2, 4, 6 text in ISO-8859-1,
# ASCII, CP1252 (else UTF-8).
LATIN1, ASCII, CP1252 = 2, 4, 6


def chunks(pieces, report=False, character_set=0):
    out = bytearray([(1 if report else 0) | character_set])
    for data, quiet in pieces:
        for start in range(0, len(data), 64):
            part = data[start:start + 64]
            out += bytes([len(part) - 1, quiet]) + part
    return bytes(out)


def byte_by_byte(data, quiet=QUIET_SHORT):
    return [(data[i:i + 1], quiet) for i in range(len(data))]


KEY_BURSTS = [
    b"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOB\x1bOC\x1bOD",
    b"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
    b"\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
    b"\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
    b"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
    b"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
    b"\x1b[1;2A\x1b[1;5D\x1b[1;3C\x1b[1;5H\x1b[5;5~\x1b[6;3~\x1b[15;2~\x1b[24;7~\x1bO5P\x1b[1;9A",
    b"\x1b[a\x1b[d\x1bOa\x1bOd\x1b[7$\x1b[11^\x1b[23@\x1b[Z",
    b"\x1bOM\x1bOj\x1bOp\x1bOy\x1bOX\r\n\t\x7f\x08\x00\x03",
    b"\x1ba\x1bZ\x1b1\x1b-\x1b=\x1bO\x1bP",
    "é▄▀ÄΣ€\u2500".encode() + b"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82",
    b"\x1b\x1b[A\x1b\x1bOB\x1b\x1b",
    b"\x1b]0;title\x07x\x1bPq#0;1\x1b\\y\x1b_apc\x1b\\\x1b^pm\x07z",
    b"\x1b[M !!\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<64;1;1M",
    b"\x1b[" + b"1;" * 20 + b"A" + b"\x1b[?1;2c\x1b[>0;1;2c",
]
REPORTS = b"\x1b[12;40R\x1b[1;1R\x1b[?5;7R\x1b[1;5R"


def decoder_seeds():
    seeds = []
    for burst in KEY_BURSTS:
        seeds.append(chunks([(burst, QUIET_END)]))
        seeds.append(chunks(byte_by_byte(burst)))
    seeds.append(chunks([(REPORTS, QUIET_END)], report=True))
    seeds.append(chunks(byte_by_byte(REPORTS), report=True))
    text = "Grüße, Ä €".encode("cp1252") + b"\x80\x81\xff"
    for character_set in (LATIN1, ASCII, CP1252):
        seeds.append(chunks([(text, QUIET_END)], character_set=character_set))
        seeds.append(chunks(byte_by_byte(text), character_set=character_set))
    clicks = b"\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<2;80;25M\x1b[<2;80;25m\x1b[<64;3;3M\x1b[<35;4;4M"
    seeds.append(chunks([(clicks, QUIET_END)]))
    seeds.append(chunks(byte_by_byte(clicks)))
    # A sequence cut by quiet time: Esc alone, then the rest.
    seeds.append(chunks([(b"\x1b", QUIET_END), (b"[A", QUIET_END), (b"\x1b[", QUIET_END), (b"D", QUIET_NONE)]))
    seeds.append(chunks([(b"s" * 63 + b"\x1b", QUIET_SHORT), (b"[", QUIET_SHORT), (b"D", QUIET_END)]))
    return seeds


# --- renderer: options byte, then operations ---
(MOVE, COLOURS, TEXT_CURSOR, CLEAR, TEXT, CHARACTER, LINE_END, BLANK_ROW,
 PLAIN_TEXT, PLAIN_LINE_END, RUN, PUT, FRAME, UNKNOWN_TERMINAL, COMMAND_WROTE,
 RESIZE) = range(16)
# Options byte (renderer_check.h): 1 coloured erase, 2 erase characters,
# 4 cursor shapes, 8 and 16 the colours (16 ANSI, 24-bit, 256, none),
# 32 ASCII glyphs, 64 and 128 the size (80x25, 80x24, 100x30, 81x27).
OPTIONS = (0, 1 | 2 | 4, 8 | 2, 32 | 64, 16 | 1 | 2 | 4, 128 | 64 | 8 | 1, 24 | 1 | 2 | 4,
           24 | 128)
HIDDEN, UNDERLINE, BLOCK = range(3)


class Ops:
    def __init__(self, options):
        self.out = bytearray([options])

    def op(self, code, *operands):
        self.out += bytes([code, *operands])
        return self

    def move(self, row, column): return self.op(MOVE, row - 1, column - 1)
    def colours(self, fg, bg): return self.op(COLOURS, fg, bg)
    def text(self, data):
        for start in range(0, len(data), 255):
            part = data[start:start + 255]
            self.op(TEXT, len(part))
            self.out += part
        return self
    def line(self, row, column, data, fg, bg):
        return self.colours(fg, bg).move(row, column).text(data).op(LINE_END)


def main_screen(ops):
    ops.colours(3, 1).op(CLEAR)
    ops.line(1, 1, b"Vorlandt Quintabox   Issue 7/93 No. 41".center(80), 1, 3)
    ops.line(2, 1, b"  Games   Utils   Help   Documents   Exit".ljust(80), 4, 7)
    for row in range(6, 19):
        ops.line(row, 25, b" " * 31, 7, 6)
    ops.line(15, 31, b"  " + b"\xdc" * 5 + b" " * 8, 6, 3)
    ops.line(18, 31, b"  " + b"\xdf" * 5 + b" " * 8, 6, 3)
    ops.line(23, 2, b"Screen Saver On (S)", 3, 1)
    return ops.op(FRAME)


def pull_down(ops, column, items, selected):
    for index, item in enumerate(items):
        fg, bg = (7, 0) if index == selected else (0, 7)
        ops.line(3 + index, column, b" " + item.ljust(18) + b" ", fg, bg)
    return ops.op(FRAME)


def renderer_seeds():
    seeds = []
    for options in OPTIONS:
        ops = main_screen(Ops(options))
        pull_down(ops, 3, [b"Tetris", b"Chess"], 0)
        pull_down(ops, 3, [b"Tetris", b"Chess"], 1)
        main_screen(ops)
        pull_down(ops, 11, [b"Disk check", b"Unpacker", b"Editor"], 0)
        seeds.append(bytes(ops.out))

        # Line input: the cursor shown, shapes changing, text typed past a row.
        ops = main_screen(Ops(options))
        ops.colours(15, 1).move(16, 20).op(TEXT_CURSOR, UNDERLINE).op(FRAME)
        for character in b"c:\\games\\" + b"x" * 70:
            ops.op(CHARACTER, character).op(FRAME)
        ops.op(TEXT_CURSOR, BLOCK).op(FRAME).op(TEXT_CURSOR, HIDDEN).op(FRAME)
        seeds.append(bytes(ops.out))

        # A command's screen: white on black, scrolling, row 25, then unknown.
        ops = Ops(options).colours(7, 0).op(CLEAR)
        for number in range(30):
            ops.text(b"line %d of a command's output" % number).op(LINE_END)
        ops.move(25, 70).text(b"twelve chars").op(LINE_END).op(FRAME)
        ops.op(UNKNOWN_TERMINAL, 4, 10, 3, 40).out += b"left over from the command" + b"!" * 14
        ops.op(FRAME)
        ops.colours(7 + 16, 4).op(PLAIN_TEXT, 30).out += b"Illegal function call in mod.."
        ops.op(PLAIN_LINE_END).op(BLANK_ROW, 24).op(RUN, 120, 0xDB).op(FRAME)
        seeds.append(bytes(ops.out))

        # A command's output stays until the screen changes; then a resize.
        ops = main_screen(Ops(options))
        ops.op(COMMAND_WROTE, 0, 0, 0, 12).out += b"md c:\\games"
        ops.op(FRAME)
        main_screen(ops)
        pull_down(ops, 3, [b"Tetris", b"Chess"], 0)
        ops.op(RESIZE, 2, 0).op(FRAME).op(RESIZE, 1, 1).op(FRAME)
        seeds.append(bytes(ops.out))

        # Single cells in changing colours, the shortest gaps between them.
        ops = Ops(options)
        for column in range(1, 81, 3):
            ops.op(PUT, 11, column - 1, column % 16, column % 8, 0x41 + column % 26)
        ops.op(FRAME)
        for column in range(2, 81, 5):
            ops.op(PUT, 11, column - 1, (column + 5) % 32, (column + 1) % 16, 0x61 + column % 26)
        ops.op(FRAME)
        seeds.append(bytes(ops.out))
    return seeds


def write(name, seeds):
    directory = HERE / "corpus" / name
    directory.mkdir(parents=True, exist_ok=True)
    for old in directory.iterdir():
        old.unlink()
    for seed in seeds:
        (directory / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


if __name__ == "__main__":
    write("key_decoder", decoder_seeds())
    write("renderer", renderer_seeds())
