// The message loop of the forms. Every loop of the program (the main one,
// modal forms, DoEvents) passes each message through PreTranslateFormsMessage,
// which runs the menu shortcuts of the form the message is for (not the
// cut, copy, paste and undo keys while a text box has the focus).
#pragma once
#include <windows.h>

#include <cstdint>

// Until WM_QUIT; its exit code.
int32_t RunMessageLoop();

// Runs the messages waiting now and returns. Safe to call from a handler
// that a DoEvents is running (it nests); a WM_QUIT is left for the
// outermost loop. While a mouse press is being handled, the user's input
// (mouse and keys) waits in the queue: a press and its release are handled
// in order, one after the other, however the press lets messages run.
void DoEvents();

// One message of a loop: the menu shortcuts first, then the window's
// procedure.
void DeliverMessage(MSG& msg);

// True when the message was used up (a menu shortcut ran).
bool PreTranslateFormsMessage(MSG& msg);
