#!/usr/bin/python3
"""Writes the program's images and icon font into a resource tree.

    generate.py --list        prints the files it makes, relative to the tree
    generate.py --out DIR     makes them under DIR (Image/img/..., form/form/iconfont.ttf)

Needs Debian's python3 with python3-pil, python3-numpy and python3-fonttools.
The output is the same on every run: no dates or times go into any file.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

IMAGE_DIR = "Image/img"
FONT_FILE = "form/form/iconfont.ttf"
ICON_FILE = IMAGE_DIR + "/0329.ico"


def outputs():
    from gen.images import IMAGES
    return sorted([IMAGE_DIR + "/" + name for name in IMAGES] + [ICON_FILE, FONT_FILE])


def write_if_changed(path, data):
    """Keeps the file (and its time stamp) when the bytes are the same."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def generate(out):
    import io
    from gen import iconfont, png
    from gen.images import ICON_SIZES, IMAGES, logo_frames, render

    os.makedirs(os.path.join(out, IMAGE_DIR), exist_ok=True)
    os.makedirs(os.path.dirname(os.path.join(out, FONT_FILE)), exist_ok=True)

    for name in sorted(IMAGES):
        write_if_changed(os.path.join(out, IMAGE_DIR, name), png.encode(render(name)))

    frames = logo_frames()
    buf = io.BytesIO()
    frames[0].save(buf, "ICO", sizes=[(s, s) for s in ICON_SIZES], append_images=frames[1:])
    write_if_changed(os.path.join(out, ICON_FILE), buf.getvalue())

    buf = io.BytesIO()
    iconfont.build(buf)
    write_if_changed(os.path.join(out, FONT_FILE), buf.getvalue())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--list", action="store_true")
    group.add_argument("--out")
    args = parser.parse_args()
    if args.list:
        print(";".join(outputs()))
    else:
        generate(args.out)


if __name__ == "__main__":
    main()
