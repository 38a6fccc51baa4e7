// What saving the composition asks of the main window: its Yes/No question
// about replacing a file, and the animated-GIF player that shows a saved
// animation over the work area.
#pragma once
#include <string_view>

class IAniGifPlayer;

class ISaveHost {
public:
    virtual ~ISaveHost() = default;
    // A message box with the text, the default caption, Yes and No, the
    // question icon and No as the default button; True on Yes.
    virtual bool AskYesNo(std::u16string_view text) = 0;
    virtual IAniGifPlayer& Player() = 0;
};
