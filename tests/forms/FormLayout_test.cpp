/*
 * Checks that form layout text is read into a tree of LayoutNode values and written back without
 * loss. Nested Begin/End blocks become children and key = value lines become properties. The tests
 * take a well-formed text, a tree built in code and sent both ways, and a damaged text whose
 * usable parts must survive.
 */
#include "forms/FormLayout.h"

#include <gtest/gtest.h>

TEST(FormLayout, ReadsNestedControlsArraysAndProperties) {
    const std::u16string text =
        u"# the example form\r\n"
        u"Begin Form frmExample\r\n"
        u"    Caption = \"示例\"\r\n"
        u"    ScaleMode = 3\r\n"
        u"    Begin PictureBox picTop\r\n"
        u"        Left = 0\n"  // LF alone is read too
        u"        Begin ctlButton Button5(2)\r\n"
        u"            ITEMHEIGHT = 25\r\n"
        u"        End\r\n"
        u"    End\r\n"
        u"    Begin Label Label1\r\n"
        u"    End\r\n"
        u"End\r\n";
    const LayoutNode form = ParseFormLayout(text);
    EXPECT_EQ(form.kind, u"Form");
    EXPECT_EQ(form.name, u"frmExample");
    EXPECT_EQ(form.properties.ReadText(u"Caption", u""), u"示例");
    ASSERT_EQ(form.children.size(), 2u);
    EXPECT_EQ(form.children[0].name, u"picTop");
    EXPECT_EQ(form.children[1].kind, u"Label");
    // The button sits inside picTop, so Find has to look below the direct children, and it ignores
    // the case of the name.
    const LayoutNode* button = form.Find(u"button5", 2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind, u"ctlButton");
    // The text spells the key ITEMHEIGHT; a case-sensitive lookup would give the fallback 64.
    EXPECT_EQ(button->properties.ReadInt32(u"ItemHeight", 64), 25);
    EXPECT_EQ(form.Find(u"Button5"), nullptr);  // an element is found by its index
}

TEST(FormLayout, WritingAndReadingGiveTheSameTree) {
    LayoutNode form{u"Form", u"frmA", kNoIndex, {}, {}};
    form.properties.WriteText(u"Caption", u"a \"b\"", u"");
    LayoutNode box{u"PictureBox", u"picDraw", kNoIndex, {}, {}};
    box.properties.WriteInt32(u"Width", 320, 0);
    LayoutNode button{u"ctlButton", u"Button1", 0, {}, {}};
    button.properties.WriteFont(u"Font", {u"Trebuchet MS", 9.0f, true}, FontSpec{});
    // push_back copies the node, so the button must be in box before box goes into form.
    box.children.push_back(button);
    form.children.push_back(box);

    const std::u16string text = WriteFormLayout(form);
    EXPECT_NE(text.find(u"        Begin ctlButton Button1(0)\r\n"), std::u16string::npos);
    const LayoutNode back = ParseFormLayout(text);
    EXPECT_EQ(WriteFormLayout(back), text);
    // Equal texts would not reveal a value the writer had left out, so the font is read back as
    // well.
    EXPECT_EQ(back.Find(u"Button1", 0)->properties.ReadFont(u"Font", {}).size, 9.0f);
}

TEST(FormLayout, MalformedLinesAreSkippedAndReadingGoesOn) {
    const std::u16string text =
        u"Stray = 1\n"               // outside any block
        u"Begin Form frm\n"
        u"  no equals sign here\n"
        u"  = 5\n"                   // no key
        u"  Begin Label\n"           // no name: the whole block is dropped
        u"    Caption = \"lost\"\n"
        u"    Begin Label Inner\n"
        u"    End\n"
        u"  End\n"
        u"  Begin Label Bad(x)\n"    // index not a number
        u"  End\n"
        u"  Begin Label Good\n"
        u"    Caption = \"kept\"\n";  // End missing at the end
    const LayoutNode form = ParseFormLayout(text);
    EXPECT_EQ(form.name, u"frm");
    EXPECT_TRUE(form.properties.empty());
    // Inner is lost with the nameless block around it and Bad with its index x, which leaves one
    // label of four.
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.children[0].name, u"Good");
    EXPECT_EQ(form.children[0].properties.ReadText(u"Caption", u""), u"kept");
    EXPECT_EQ(ParseFormLayout(u"").name, u"");
}
