"""The description checks of tools/msggen: each bad description is refused
with a message naming its line, and a good one yields the four outputs."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "tools", "msggen"))
import msggen  # noqa: E402


def parse_text(text):
    with tempfile.NamedTemporaryFile("w", suffix=".msg", delete=False, encoding="utf-8") as f:
        f.write(text)
        path = f.name
    try:
        return msggen.parse(path)
    finally:
        os.unlink(path)


class Refusals(unittest.TestCase):
    CASES = [
        ("no namespace", "record A\n  1 int a\n", "no namespace"),
        ("field outside a class", "namespace x\n1 int a\n", "outside any class"),
        ("numbers out of order", "namespace x\nrecord A\n  2 int a\n  1 int b\n", "ascending"),
        ("number twice", "namespace x\nrecord A\n  1 int a\n  1 int b\n", "ascending"),
        ("number zero", "namespace x\nrecord A\n  0 int a\n", "from 1"),
        ("unknown encoding", "namespace x\nrecord A\n  1 float a\n", "unknown encoding"),
        ("list of strings", "namespace x\nrecord A\n  1 string[] a\n", "lists hold"),
        ("map key", "namespace x\nrecord A\n  1 map<string,int> a\n", "map key"),
        ("map value", "namespace x\nrecord A\n  1 map<int,B> a\n", "unknown map value"),
        ("keyword member", "namespace x\nrecord A\n  1 int class\n", "bad member name"),
        ("member hides an operation", "namespace x\nrecord A\n  1 int Clear\n", "bad member name"),
        ("member twice", "namespace x\nrecord A\n  1 int a\n  2 int A\n", "used twice"),
        ("class twice", "namespace x\nrecord A\nrecord A\n", "defined twice"),
        ("opcode twice", "namespace x\nmessage M 10030001\nmessage N 10030001\n", "also used by M"),
        ("message without opcode", "namespace x\nmessage M\n", "a name and an opcode"),
        ("record in a cycle", "namespace x\nrecord A\n  1 B b\nrecord B\n  1 A[] a\n", "cycle"),
        ("record containing itself", "namespace x\nrecord A\n  1 map<int,A> a\n", "cycle"),
    ]

    def test_each_refusal(self):
        for name, text, expected in self.CASES:
            with self.subTest(name):
                with self.assertRaises(msggen.DescriptionError) as caught:
                    parse_text(text)
                self.assertIn(expected, str(caught.exception))
                self.assertRegex(str(caught.exception), r"\.msg:\d+: ")


class Outputs(unittest.TestCase):
    def test_good_description(self):
        text = ("namespace game::cards  # a nested namespace\n"
                "record CARD\n  1 int value\n  2 bool faceUp\n"
                "message MSG_DEAL 50010010\n  1 CARD[] cards\n  3 map<fixed,CARD> byUid\n  4 int[] chairs\n")
        with tempfile.TemporaryDirectory() as out:
            desc = os.path.join(out, "cards.msg")
            with open(desc, "w", encoding="utf-8") as f:
                f.write(text)
            self.assertEqual(msggen.main([desc, "--out-dir", out, "--include-prefix", "Cards"]), 0)
            for name in ("cards.h", "cards.cpp", "cards.proto", "cards_fill.h"):
                self.assertTrue(os.path.exists(os.path.join(out, name)), name)
            with open(os.path.join(out, "cards.proto"), encoding="utf-8") as f:
                proto = f.read()
            self.assertIn("package game.cards.wire;", proto)
            self.assertIn("repeated CARD cards = 1;", proto)
            self.assertIn("map<fixed32, CARD> byUid = 3;", proto)
            self.assertIn("repeated int32 chairs = 4;", proto)
            with open(os.path.join(out, "cards.h"), encoding="utf-8") as f:
                header = f.read()
            self.assertIn("namespace game::cards {", header)
            self.assertIn("tproto::MapT<tproto::FixedNumberT<unsigned int>, CARD, true> byUid;", header)
            self.assertLess(header.index("class CARD "), header.index("class MSG_DEAL "))
            with open(os.path.join(out, "cards.cpp"), encoding="utf-8") as f:
                self.assertIn('#include "Cards/cards.h"', f.read())


if __name__ == "__main__":
    unittest.main()
