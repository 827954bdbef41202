// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TApplication.h"
#include "resources/ProgramResources.h"

class TMyApp : public TApplication
{
public:
    TMyApp() : TApplication(ProgramResources(), "org.datelark.Datelark") {}

    void InitMainWindow() override;
};
