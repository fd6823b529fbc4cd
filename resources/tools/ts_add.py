#!/usr/bin/env python3
"""Adds translated messages to the six .ts files.

Input (a file or stdin): JSON {"Context": {"源文本": {"en": "...", "de": "...",
"fr": "...", "it": "...", "es": "..."}}}. Chinese is the source text itself.
A message already present in a context is replaced; new contexts are placed
in name order among the others, whose order is left as it is.
"""
import json
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

LANGS = ["zh", "en", "de", "fr", "it", "es"]
HERE = Path(__file__).resolve().parent.parent / "language"


def esc(text):
    return (text or "").replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def serialise(root):
    """lupdate's layout: contexts at the margin, four spaces a level."""
    attrs = " ".join(f'{k}="{v}"' for k, v in root.attrib.items())
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", f"<TS {attrs}>"]
    for ctx in root.findall("context"):
        out += ["<context>", f"    <name>{esc(ctx.findtext('name'))}</name>"]
        for msg in ctx.findall("message"):
            out.append("    <message>")
            for child in msg:
                extra = "".join(f' {k}="{v}"' for k, v in child.attrib.items())
                out.append(f"        <{child.tag}{extra}>{esc(child.text)}</{child.tag}>")
            out.append("    </message>")
        out.append("</context>")
    out.append("</TS>")
    return "\n".join(out) + "\n"


def main():
    data = json.load(open(sys.argv[1], encoding="utf-8") if len(sys.argv) > 1 else sys.stdin)
    for lang in LANGS:
        path = HERE / f"Translation_{lang}.ts"
        tree = ET.parse(path)
        root = tree.getroot()
        for ctx_name, messages in data.items():
            ctx = next((c for c in root.findall("context") if c.findtext("name") == ctx_name), None)
            if ctx is None:
                # In name order among the others; the existing order stays.
                ctx = ET.Element("context")
                ET.SubElement(ctx, "name").text = ctx_name
                after = next((i for i, c in enumerate(list(root))
                              if c.tag == "context" and c.findtext("name").lower() > ctx_name.lower()), None)
                if after is None:
                    root.append(ctx)
                else:
                    root.insert(after, ctx)
            for source, texts in messages.items():
                text = source if lang == "zh" else texts[lang]
                msg = next((m for m in ctx.findall("message") if m.findtext("source") == source), None)
                if msg is None:
                    msg = ET.SubElement(ctx, "message")
                    ET.SubElement(msg, "source").text = source
                    ET.SubElement(msg, "translation")
                msg.find("translation").text = text
                msg.find("translation").attrib.pop("type", None)
        path.write_text(serialise(root), encoding="utf-8")


if __name__ == "__main__":
    main()
