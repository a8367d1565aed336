#!/usr/bin/env python3
"""Encodes a JSON text file in the engine's binary JSON form, independently of
the engine's own writer, so tests can compare the two byte for byte.

usage: encode_bjson.py input.json output.bjson

Integers take the narrowest signed width (tags 08-0B), fractions a 32-bit
float (0C); each distinct non-empty text is written in full once (10-13) and
referred to by its number afterwards (84-87); names and values share the
numbering; the empty text is 02.
"""
import json
import struct
import sys


def sized(base, value):
    for code, (fmt, low, high) in enumerate(
            [("<b", -128, 127), ("<h", -32768, 32767), ("<i", -2**31, 2**31 - 1), ("<q", -2**63, 2**63 - 1)]):
        if low <= value <= high:
            return bytes([base + code]) + struct.pack(fmt, value)
    raise ValueError(value)


class Encoder:
    def __init__(self):
        self.ids = {}
        self.out = bytearray()

    def text(self, value):
        data = value.encode("utf-8", "surrogatepass")
        if not data:
            self.out += b"\x02"
        elif data in self.ids:
            self.out += sized(0x84, self.ids[data])
        else:
            self.ids[data] = len(self.ids)
            self.out += sized(0x10, len(data)) + data

    def value(self, value):
        if value is None:
            self.out += b"\x00"
        elif value is True:
            self.out += b"\x03"
        elif value is False:
            self.out += b"\x01"
        elif isinstance(value, int):
            self.out += sized(0x08, value)
        elif isinstance(value, float):
            self.out += b"\x0c" + struct.pack("<f", value)
        elif isinstance(value, str):
            self.text(value)
        elif isinstance(value, Members):
            self.out += sized(0x24, len(value))
            for name, item in value:
                self.text(name)
                self.value(item)
        elif isinstance(value, list):
            self.out += sized(0x20, len(value))
            for item in value:
                self.value(item)
        else:
            raise TypeError(type(value))


class Members(list):
    pass


def main():
    with open(sys.argv[1], "r", encoding="utf-8") as source:
        document = json.load(source, object_pairs_hook=Members)
    encoder = Encoder()
    encoder.value(document)
    with open(sys.argv[2], "wb") as target:
        target.write(encoder.out)


if __name__ == "__main__":
    main()
