// A form's layout resource: one readable text per form that names its
// controls in creation order, with their containers and their saved property
// sets. A window's design lives here instead of in code:
//
//     Begin Form frmExample
//         Caption = "示例"
//         ScaleMode = 3
//         Begin PictureBox picTop
//             Left = 0
//             Begin ctlButton Button5(0)
//                 Caption = "确定"
//             End
//         End
//     End
//
// "Begin kind name" opens a control (name(index) for an element of a control
// array), "End" closes it, "Key = value" is an entry of its property set in
// the value texts of PropertySet; blank lines and lines starting with # are
// ignored. Reading is forgiving: a line that does not parse is skipped (a
// malformed Begin drops its whole block), a missing End closes at the end.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/PropertySet.h"

inline constexpr int16_t kNoIndex = -1;  // a control or menu item outside an array

struct LayoutNode {
    std::u16string kind;  // "Form", a standard kind such as "CommandButton", or a user control's kind
    std::u16string name;
    int16_t index = kNoIndex;
    PropertySet properties;
    std::vector<LayoutNode> children;  // in creation order

    // The node of that name and index anywhere below this one (names
    // without regard to case); null when there is none.
    const LayoutNode* Find(std::u16string_view name, int16_t index = kNoIndex) const;
};

// The first top-level block of the text; an empty node when there is none.
LayoutNode ParseFormLayout(std::u16string_view text);
// The text of a node and everything below it, CR LF line ends.
std::u16string WriteFormLayout(const LayoutNode& root);
