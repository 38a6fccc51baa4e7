// The borderless form the window benchmarks put their controls on, scaled in
// pixels so sizes read as they are measured.
#pragma once
#include <string>
#include <utility>

#include "forms/Form_win.h"

class BenchForm : public Form {
public:
    explicit BenchForm(std::u16string name = u"frmBench") : Form(std::move(name)) { SetBorderStyle(0); }

protected:
    void Form_Load() override { SetScaleMode(kScalePixels); }
};
