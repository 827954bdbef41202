// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AppResources.h"
#include "framework/TApplication.h"

class TMyApp : public TApplication
{
public:
    TMyApp() : TApplication(AppResources(), "org.datelark.Datelark") {}

    void InitMainWindow() override;
};
