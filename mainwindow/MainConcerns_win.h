// The main window's concerns, registered once at load in a fixed order.
#pragma once

struct MainContext;

void RegisterMainConcerns(MainContext& context);
