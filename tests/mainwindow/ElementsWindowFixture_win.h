// The loaded main window for the tests of the element handlers and of the
// shut-down, which keeps the elements: no concern but the ones a test
// registers, the dialogs recorded (the load's own boxes cleared), the
// element list and editor found, the element panel's toggle counted,
// handles 6 pixels.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "MainWindowInTest.h"
#include "app/ProgramValuesGuard.h"
#include "app/modMain.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/DialogRecorder_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"

struct ElementsWindowTest : ::testing::Test {
    ProgramValuesGuard keep;
    MainWindowInTest window{L"QuillmaraElementsTest"};
    std::unique_ptr<frmMain>& form = window.form;
    DialogRecorder dialogs;
    ctlListbox* list = nullptr;
    ctlListbox* editor = nullptr;
    MainContext* context = nullptr;
    int32_t compositions = 0;
    int32_t toggles = 0;

    void SetUp() override {
        App().HandleSize = 6;
        window.Make();
        ASSERT_TRUE(window.Load());
        dialogs.messages.clear();
        dialogs.order.clear();
        list = dynamic_cast<ctlListbox*>(form->FindControl(u"Listbox2"));
        editor = dynamic_cast<ctlListbox*>(form->FindControl(u"Listbox3"));
        ASSERT_TRUE(list && editor);
        context = form->Context();
        ASSERT_NE(context, nullptr);
        context->hooks.toggleElementPanel = [this] {
            ++toggles;
            list->SetVisible(!list->Visible());
        };
    }
    void TearDown() override { window.Unload(); }
};
