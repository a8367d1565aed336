#!/usr/bin/env python3
"""Writes MDL and ANIM files from a JSON description.

Usage: skeletal_files.py DESCRIPTION.json OUTPUT_FOLDER

The description maps file names to records:
  MDL:  {"kind": "mdl", "id": 3, "V": n, "T": n, "B": n, "W": n, "chunks": [...]}
        chunks: {"id": 4, "positions": [[x, y, z], ...]}
                {"id": 5, "set": 0, "uv": [[u, v], ...]}
                {"id": 6, "indices": [byte, ...]}          (vertex-major)
                {"id": 7, "weights": [float, ...]}         (vertex-major)
                {"id": 8, "triangles": [u16, ...]}
                {"id": 9, "bones": [{"name", "parent", "scale", "rotation", "translation"}, ...]}
                {"id": other}                              (the id alone)
  ANIM: {"kind": "anim", "id": 0, "fps": n, "N": n, "chunks": [...]}
        chunks: {"id": 1, "tracks": [{"name", "count" (optional), "keys": [{"scale", "rotation", "translation"}]}]}
                {"id": 2, "count" (optional), "events": [{"name", "frame"}, ...]}
All values little-endian; strings are a u16 byte count and the bytes.
"""
import json
import os
import struct
import sys


def string(text):
    data = text.encode("utf-8")
    return struct.pack("<H", len(data)) + data


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def mdl(record):
    out = struct.pack("<I", record.get("id", 3))
    out += struct.pack("<IIHHH", record["V"], record["T"], 0, record["B"], record["W"])
    out += bytes(24)
    for chunk in record["chunks"]:
        cid = chunk["id"]
        out += struct.pack("<I", cid)
        if cid == 4:
            for p in chunk["positions"]:
                out += floats(p)
        elif cid == 5:
            out += struct.pack("<I", chunk["set"])
            for uv in chunk["uv"]:
                out += floats(uv)
        elif cid == 6:
            out += bytes(chunk["indices"])
        elif cid == 7:
            out += floats(chunk["weights"])
        elif cid == 8:
            out += struct.pack("<%dH" % len(chunk["triangles"]), *chunk["triangles"])
        elif cid == 9:
            for bone in chunk["bones"]:
                out += string(bone["name"]) + struct.pack("<i", bone.get("parent", -1))
                out += floats(bone.get("scale", [1, 1, 1]))
                out += floats(bone.get("rotation", [0, 0, 0, 1]))
                out += floats(bone.get("translation", [0, 0, 0]))
    return out


def anim(record):
    out = struct.pack("<IHHI", record.get("id", 0), record["fps"], record["N"], 0)
    for chunk in record["chunks"]:
        cid = chunk["id"]
        out += struct.pack("<I", cid)
        if cid == 1:
            for track in chunk["tracks"]:
                keys = track["keys"]
                out += string(track["name"]) + struct.pack("<i", track.get("count", len(keys)))
                for key in keys:
                    out += floats(key.get("scale", [1, 1, 1]))
                    out += floats(key.get("rotation", [0, 0, 0, 1]))
                    out += floats(key.get("translation", [0, 0, 0]))
        elif cid == 2:
            events = chunk["events"]
            out += struct.pack("<H", chunk.get("count", len(events)))
            for event in events:
                out += string(event["name"]) + struct.pack("<H", event["frame"])
    return out


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        description = json.load(f)
    for name, record in description.items():
        data = mdl(record) if record["kind"] == "mdl" else anim(record)
        path = os.path.join(sys.argv[2], name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


main()
