#!/usr/bin/env python3
"""Turns a message description file into tproto C++ classes and a .proto.

Usage: msggen.py DESCRIPTION --out-dir DIR [--include-prefix PREFIX]

Writes into DIR, for a description named STEM.msg:
  STEM.h, STEM.cpp   the classes (records, messages) on the tproto runtime
  STEM.proto         the same wire layout for the reference implementation
  STEM_fill.h        test support: fills every field of each class from a
                     filler object and visits every class (cross-checks)

Description syntax (comments start with '#'):
  namespace NAME            C++ namespace of the classes (a::b allowed)
  include "path.h"          an extra include of the generated header
  record NAME               a record or a nested list item (tproto::Message)
  message NAME OPCODE       a message (tproto::MessageWithOpcode)
  shell NAME OPCODE         a message based on tproto::MessageWithShellId
  NUMBER ENCODING MEMBER    a field of the class above, ascending numbers

Encodings: int, bool, zigzag, fixed, string, RECORD, int[], bool[],
RECORD[], map<K,V> with K one of int, zigzag, fixed and V one of int,
zigzag, fixed, bool, string or a RECORD.

Only the Python 3 standard library is used: the build runs this script.
"""

import argparse
import os
import re
import sys

SCALARS = {
    # encoding: (C++ field type, proto type, filler call)
    "int": ("tproto::VariantIntT<int>", "int32", "f.Int()"),
    "bool": ("tproto::VariantIntT<bool>", "bool", "f.Bool()"),
    "zigzag": ("tproto::ZigZagVariantIntT<int>", "sint32", "f.Int()"),
    "fixed": ("tproto::FixedNumberT<unsigned int>", "fixed32", "f.Fixed()"),
    "string": ("tproto::StringField", "bytes", "f.Text()"),
}
PACKABLE = ("int", "bool")
MAP_KEYS = ("int", "zigzag", "fixed")

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char16_t char32_t class compl const constexpr const_cast continue decltype
default delete do double dynamic_cast else enum explicit export extern false
float for friend goto if inline int long mutable namespace new noexcept not
not_eq nullptr operator or or_eq private protected public register
reinterpret_cast return short signed sizeof static static_assert static_cast
struct switch template this thread_local throw true try typedef typeid
typename union unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())
# Members of the runtime's classes that a field must not hide.
RESERVED_MEMBERS = {
    "Clear", "GetWireType", "IsEmpty", "IsPrimitive", "GetSerializedSize",
    "SerializeWithSR", "UnserializeWithSR", "Serialize", "Unserialize",
    "GetMetadata", "GetOpcode", "kMetadata", "kOpcode", "kName",
}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class DescriptionError(Exception):
    pass


class Field:
    def __init__(self, number, encoding, member, line):
        self.number = number
        self.encoding = encoding
        self.member = member
        self.line = line
        self.kind = None      # scalar | record | packed | records | map
        self.base = None      # scalar encoding or record name
        self.key = None       # map key encoding
        self.value = None     # map value: scalar encoding or record name


class Klass:
    def __init__(self, kind, name, opcode, line):
        self.kind = kind      # record | message | shell
        self.name = name
        self.opcode = opcode
        self.line = line
        self.fields = []


class Description:
    def __init__(self):
        self.namespace = None
        self.includes = []
        self.classes = []


def fail(path, line, text):
    raise DescriptionError("%s:%d: %s" % (path, line, text))


def parse(path):
    desc = Description()
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        words = text.split()
        head = words[0]
        if head == "namespace":
            if len(words) != 2 or not all(IDENT.match(p) for p in words[1].split("::")):
                fail(path, number, "namespace takes one name")
            desc.namespace = words[1]
        elif head == "include":
            m = re.match(r'^include\s+"([^"]+)"$', text)
            if not m:
                fail(path, number, 'include takes a quoted path: include "a/b.h"')
            desc.includes.append(m.group(1))
        elif head in ("record", "message", "shell"):
            want = 2 if head == "record" else 3
            if len(words) != want:
                fail(path, number, "%s takes %s" % (head, "a name" if want == 2 else "a name and an opcode"))
            name = words[1]
            if not IDENT.match(name):
                fail(path, number, "bad class name %r" % name)
            opcode = None
            if head != "record":
                if not re.match(r"^[0-9]+$", words[2]) or int(words[2]) >= 2 ** 31:
                    fail(path, number, "opcode must be a number below 2^31")
                opcode = int(words[2])
            current = Klass(head, name, opcode, number)
            desc.classes.append(current)
        elif re.match(r"^[0-9]+$", head):
            if current is None:
                fail(path, number, "a field outside any class")
            if len(words) != 3:
                fail(path, number, "a field is: NUMBER ENCODING MEMBER")
            current.fields.append(Field(int(head), words[1], words[2], number))
        else:
            fail(path, number, "unknown line %r" % text)
    if desc.namespace is None:
        fail(path, 1, "no namespace line")
    check(path, desc)
    return desc


def resolve(path, field, records):
    enc = field.encoding
    m = re.match(r"^map<\s*([A-Za-z0-9_]+)\s*,\s*([A-Za-z0-9_]+)\s*>$", enc)
    if m:
        key, value = m.group(1), m.group(2)
        if key not in MAP_KEYS:
            fail(path, field.line, "map key must be one of %s" % ", ".join(MAP_KEYS))
        if value not in SCALARS and value not in records:
            fail(path, field.line, "unknown map value %r" % value)
        field.kind, field.key, field.value = "map", key, value
        return
    if enc.endswith("[]"):
        base = enc[:-2]
        if base in PACKABLE:
            field.kind, field.base = "packed", base
        elif base in records:
            field.kind, field.base = "records", base
        else:
            fail(path, field.line, "lists hold int, bool or records, not %r" % base)
        return
    if enc in SCALARS:
        field.kind, field.base = "scalar", enc
    elif enc in records:
        field.kind, field.base = "record", enc
    else:
        fail(path, field.line, "unknown encoding %r" % enc)


def check(path, desc):
    names = {}
    opcodes = {}
    for k in desc.classes:
        if k.name in names:
            fail(path, k.line, "%s defined twice" % k.name)
        names[k.name] = k
        if k.opcode is not None:
            if k.opcode in opcodes:
                fail(path, k.line, "opcode %d also used by %s" % (k.opcode, opcodes[k.opcode]))
            opcodes[k.opcode] = k.name
    records = {k.name for k in desc.classes if k.kind == "record"}
    for k in desc.classes:
        seen = set()
        last = 0
        for f in k.fields:
            if not 1 <= f.number < 2 ** 29:
                fail(path, f.line, "field numbers run from 1 to 2^29 - 1")
            if f.number <= last:
                fail(path, f.line, "fields must be listed in ascending number order")
            last = f.number
            if not IDENT.match(f.member) or f.member in CPP_KEYWORDS or f.member in RESERVED_MEMBERS:
                fail(path, f.line, "bad member name %r" % f.member)
            if f.member.lower() in seen:
                fail(path, f.line, "member %r used twice (names differ only by case?)" % f.member)
            seen.add(f.member.lower())
            resolve(path, f, records)
    # A record must not contain itself: the parse depth then stays bounded by
    # the classes, whatever nesting the input claims.
    order = []
    state = {}

    def visit(name, trail):
        if state.get(name) == "done":
            return
        if state.get(name) == "open":
            fail(path, names[name].line, "records nest in a cycle: %s" % " -> ".join(trail + [name]))
        state[name] = "open"
        for f in names[name].fields:
            for used in uses(f):
                visit(used, trail + [name])
        state[name] = "done"
        order.append(names[name])

    for k in desc.classes:
        if k.kind == "record":
            visit(k.name, [])
    desc.records_in_order = order
    desc.messages = [k for k in desc.classes if k.kind != "record"]


def uses(field):
    if field.kind in ("record", "records"):
        return [field.base]
    if field.kind == "map" and field.value not in SCALARS:
        return [field.value]
    return []


def cpp_type(f):
    if f.kind == "scalar":
        return SCALARS[f.base][0]
    if f.kind == "record":
        return "tproto::ObjectFieldT<%s>" % f.base
    if f.kind == "packed":
        return "tproto::VectorT<%s, true, false>" % SCALARS[f.base][0]
    if f.kind == "records":
        return "tproto::VectorT<%s, false, true>" % f.base
    key = SCALARS[f.key][0]
    if f.value in SCALARS:
        return "tproto::MapT<%s, %s, false>" % (key, SCALARS[f.value][0])
    return "tproto::MapT<%s, %s, true>" % (key, f.value)


def proto_type(f):
    if f.kind == "scalar":
        return SCALARS[f.base][1]
    if f.kind == "record":
        return f.base
    if f.kind == "packed":
        return "repeated " + SCALARS[f.base][1]
    if f.kind == "records":
        return "repeated " + f.base
    value = SCALARS[f.value][1] if f.value in SCALARS else f.value
    return "map<%s, %s>" % (SCALARS[f.key][1], value)


def guard(prefix, stem):
    return re.sub(r"[^A-Za-z0-9]", "_", (prefix + "/" if prefix else "") + stem).upper() + "_H_"


BASES = {
    "record": "tproto::Message",
    "message": "tproto::MessageWithOpcode",
    "shell": "tproto::MessageWithShellId",
}


def emit_header(desc, source, stem, prefix):
    out = []
    g = guard(prefix, stem)
    out.append("// Generated by tools/msggen from %s. Do not edit: edit the description." % source)
    out.append("#ifndef %s\n#define %s\n" % (g, g))
    out.append("#include <cstdint>\n")
    out.append('#include "tproto/Catalogue.h"')
    out.append('#include "tproto/Fields.h"')
    out.append('#include "tproto/Message.h"')
    for inc in desc.includes:
        out.append('#include "%s"' % inc)
    out.append("\nnamespace %s {\n" % desc.namespace)
    for k in desc.records_in_order + desc.messages:
        out.append("class %s : public %s {" % (k.name, BASES[k.kind]))
        out.append(" public:")
        out.append('  static constexpr const char* kName = "%s";' % k.name)
        if k.opcode is not None:
            out.append("  static constexpr int32_t kOpcode = %d;" % k.opcode)
        width = max([len(cpp_type(f)) for f in k.fields] + [0])
        for f in k.fields:
            out.append("  %s %s;  // %d" % (cpp_type(f).ljust(width), f.member, f.number))
        out.append("")
        out.append("  const tproto::Metadata& GetMetadata() const override { return kMetadata; }")
        if k.opcode is not None:
            out.append("  int32_t GetOpcode() const override { return kOpcode; }")
        out.append("  int GetSerializedSize() override;")
        out.append("  uint8_t* Serialize(uint8_t* out) override;")
        out.append("  static const tproto::Metadata kMetadata;")
        out.append("};\n")
    ident = re.sub(r"[^A-Za-z0-9]", "_", stem)
    out.append("// Every message class of this catalogue, by ascending opcode.")
    out.append("const tproto::Catalogue& %s_catalogue();\n" % ident)
    out.append("}  // namespace %s\n" % desc.namespace)
    out.append("#endif  // %s" % g)
    return "\n".join(out) + "\n"


WIRE_TYPES = {"int": 0, "bool": 0, "zigzag": 0, "fixed": 5, "string": 2}


def tag_bytes(number, wire):
    tag = (number << 3) | wire
    out = []
    while tag >= 0x80:
        out.append((tag & 0x7F) | 0x80)
        tag >>= 7
    out.append(tag)
    return out


def write_tag(number, wire):
    return "".join("*out++ = 0x%02X; " % b for b in tag_bytes(number, wire))


# Straight-line encoding of one class: what the runtime's table walk does for
# these fields (Message.cpp), written out per field so that encoding pays no
# dispatch on the entry, no load of the member through it and no loop.
def size_line(f):
    m = "this->" + f.member  # a member may share a local's name (size, out, v)
    if f.kind == "scalar":
        t = len(tag_bytes(f.number, WIRE_TYPES[f.base]))
        if f.base == "int":
            return "  if (const int v = %s.Get()) size += %d + tproto::VariantIntT<int>::ValueSize(v);" % (m, t)
        if f.base == "zigzag":
            return "  if (const int v = %s.Get()) size += %d + tproto::ZigZagVariantIntT<int>::ValueSize(v);" % (m, t)
        if f.base == "bool":
            return "  if (%s.Get()) size += %d;" % (m, t + 1)
        if f.base == "fixed":
            return "  if (%s.Get() != 0) size += %d;" % (m, t + 4)
        return ("  if (const size_t n = %s.size()) {\n"
                "    size += %d + tproto::Coding_CalcSizeOfVarint32(static_cast<uint32_t>(n)) + static_cast<int>(n);\n"
                "  }" % (m, t))
    # Records, lists and maps give 0 and write nothing when empty.
    return "  size += %s.GetSerializedSizeWithTag(%d);" % (m, f.number)


def write_line(f):
    m = "this->" + f.member  # a member may share a local's name (size, out, v)
    if f.kind == "scalar":
        tag = write_tag(f.number, WIRE_TYPES[f.base])
        if f.base == "int":
            return ("  if (const int v = %s.Get()) {\n"
                    "    %s\n"
                    "    if (static_cast<uint32_t>(v) < 0x80) {\n"
                    "      *out++ = static_cast<uint8_t>(v);\n"
                    "    } else {\n"
                    "      out = tproto::VariantIntT<int>::WriteValue(v, out);\n"
                    "    }\n"
                    "  }" % (m, tag.strip()))
        if f.base == "zigzag":
            return ("  if (const int v = %s.Get()) {\n    %s\n    out = tproto::ZigZagVariantIntT<int>::WriteValue(v, out);\n  }"
                    % (m, tag.strip()))
        if f.base == "bool":
            return "  if (%s.Get()) {\n    %s*out++ = 1;\n  }" % (m, tag)
        if f.base == "fixed":
            return ("  if (const unsigned int v = %s.Get()) {\n    %s\n    out = tproto::Coding_WriteFixed32(v, out);\n  }"
                    % (m, tag.strip()))
        return ("  if (!%s.empty()) {\n    %s\n    out = tproto::Coding_WriteString(%s.GetImpl(), out);\n  }"
                % (m, tag.strip(), m))
    return "  out = %s.SerializeWithTag(out, %d);" % (m, f.number)


def emit_encoders(k):
    out = []
    opcode = k.opcode is not None
    out.append("int %s::GetSerializedSize() {" % k.name)
    out.append("  int size = %d;" % (4 if opcode else 0))
    for f in k.fields:
        out.append(size_line(f))
    out.append("  return size;")
    out.append("}\n")
    out.append("uint8_t* %s::Serialize(uint8_t* out) {" % k.name)
    if opcode:
        # Through the virtual: a subclass may send the class under another opcode
        # (the mahjong rule sets' common messages carry their game's).
        out.append("  out = tproto::Coding_WriteFixed32(static_cast<uint32_t>(GetOpcode()), out);")
    for f in k.fields:
        out.append(write_line(f))
    out.append("  return out;")
    out.append("}\n")
    return out


def emit_source(desc, source, stem, prefix):
    out = []
    header = (prefix + "/" if prefix else "") + stem + ".h"
    out.append("// Generated by tools/msggen from %s. Do not edit: edit the description." % source)
    out.append('#include "%s"\n' % header)
    out.append("#include <memory>\n")
    out.append("namespace %s {\n" % desc.namespace)
    out.append("namespace {\n")
    for k in desc.records_in_order + desc.messages:
        if not k.fields:
            continue
        out.append("const tproto::FieldEntry k%sFields[] = {" % k.name)
        for f in k.fields:
            out.append("    tproto::EntryOf<&%s::%s>(%d)," % (k.name, f.member, f.number))
        out.append("};")
    out.append("\ntemplate <class M>")
    out.append("std::unique_ptr<tproto::MessageWithOpcode> Create() { return std::make_unique<M>(); }\n")
    messages = sorted(desc.messages, key=lambda k: k.opcode)
    out.append("const tproto::CatalogueEntry kEntries[] = {")
    for k in messages:
        out.append('    {%d, "%s", &Create<%s>},' % (k.opcode, k.name, k.name))
    out.append("};\n")
    out.append("}  // namespace\n")
    for k in desc.records_in_order + desc.messages:
        if k.fields:
            out.append("const tproto::Metadata %s::kMetadata = {%d, k%sFields};" % (k.name, len(k.fields), k.name))
        else:
            out.append("const tproto::Metadata %s::kMetadata = {0, nullptr};" % k.name)
    out.append("")
    for k in desc.records_in_order + desc.messages:
        out.extend(emit_encoders(k))
    ident = re.sub(r"[^A-Za-z0-9]", "_", stem)
    out.append("const tproto::Catalogue& %s_catalogue() {" % ident)
    out.append("  static const tproto::Catalogue catalogue = {%d, kEntries};" % len(messages))
    out.append("  return catalogue;")
    out.append("}\n")
    out.append("}  // namespace %s" % desc.namespace)
    return "\n".join(out) + "\n"


def proto_package(desc):
    return desc.namespace.replace("::", ".") + ".wire"


def emit_proto(desc, source):
    out = []
    out.append("// Generated by tools/msggen from %s. Do not edit: edit the description." % source)
    out.append("// The wire layout of every class, for the reference implementation;")
    out.append("// messages are preceded on the wire by their 4-byte opcode, which is")
    out.append("// not part of these descriptions.")
    out.append('syntax = "proto3";\n')
    out.append("package %s;\n" % proto_package(desc))
    for k in desc.records_in_order + desc.messages:
        if k.opcode is not None:
            out.append("// opcode %d" % k.opcode)
        out.append("message %s {" % k.name)
        for f in k.fields:
            out.append("  %s %s = %d;" % (proto_type(f), f.member, f.number))
        out.append("}\n")
    return "\n".join(out)


def fill_line(f):
    m = "m." + f.member
    if f.kind == "scalar":
        return "  %s = %s;" % (m, SCALARS[f.base][2])
    if f.kind == "record":
        return "  Fill(%s.Get(), f);" % m
    if f.kind == "packed":
        return "  for (int i = 0, n = f.Count(); i < n; ++i) %s.push_back(%s);" % (m, SCALARS[f.base][2])
    if f.kind == "records":
        return "  for (int i = 0, n = f.Count(); i < n; ++i) Fill(%s.Add(), f);" % m
    key = SCALARS[f.key][2]
    if f.value in SCALARS:
        return ("  for (int i = 0, n = f.Count(); i < n; ++i) {\n"
                "    auto key = %s;\n"
                "    %s[key] = %s;\n"
                "  }" % (key, m, SCALARS[f.value][2]))
    return ("  for (int i = 0, n = f.Count(); i < n; ++i) {\n"
            "    auto key = %s;\n"
            "    Fill(%s[key], f);\n"
            "  }" % (key, m))


def emit_fill(desc, source, stem, prefix):
    out = []
    header = (prefix + "/" if prefix else "") + stem + ".h"
    g = guard(prefix, stem + "_fill")
    out.append("// Generated by tools/msggen from %s. Do not edit: edit the description." % source)
    out.append("// Test support, not part of the client: Fill sets every field of a class")
    out.append("// from a filler (Int, Bool, Fixed, Text, Count), ForEachClass visits every")
    out.append('// class as visitor.template Visit<Class>("Name", isMessage).')
    out.append("#ifndef %s\n#define %s\n" % (g, g))
    out.append('#include "%s"\n' % header)
    out.append("namespace %s {" % desc.namespace)
    out.append("namespace msggen_fill {\n")
    classes = desc.records_in_order + desc.messages
    for k in classes:
        out.append("template <class F> void Fill(%s& m, F& f);" % k.name)
    out.append("")
    for k in classes:
        used = "m, F& f" if k.fields else "/*m*/, F& /*f*/"
        out.append("template <class F>\nvoid Fill(%s& %s) {" % (k.name, used))
        for f in k.fields:
            out.append(fill_line(f))
        out.append("}\n")
    out.append("template <class V>\nvoid ForEachClass(V& v) {")
    for k in classes:
        out.append('  v.template Visit<%s>("%s", %s);' % (k.name, k.name, "true" if k.opcode is not None else "false"))
    out.append("}\n")
    out.append("}  // namespace msggen_fill")
    out.append("}  // namespace %s\n" % desc.namespace)
    out.append("#endif  // %s" % g)
    return "\n".join(out) + "\n"


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description="Generate tproto message classes.")
    parser.add_argument("description")
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--include-prefix", default="")
    args = parser.parse_args(argv)
    stem = os.path.splitext(os.path.basename(args.description))[0]
    try:
        desc = parse(args.description)
    except DescriptionError as e:
        print("msggen: %s" % e, file=sys.stderr)
        return 1
    source = os.path.basename(args.description)
    prefix = args.include_prefix.strip("/")
    os.makedirs(args.out_dir, exist_ok=True)
    write(os.path.join(args.out_dir, stem + ".h"), emit_header(desc, source, stem, prefix))
    write(os.path.join(args.out_dir, stem + ".cpp"), emit_source(desc, source, stem, prefix))
    write(os.path.join(args.out_dir, stem + ".proto"), emit_proto(desc, source))
    write(os.path.join(args.out_dir, stem + "_fill.h"), emit_fill(desc, source, stem, prefix))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
